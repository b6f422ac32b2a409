/*
 * Breaks styled UTF-8 runs into lines no wider than a limit and places the pieces. Split cuts the
 * runs into characters that remember their run; LineBreaker gathers them into units with WordEnd,
 * adds each unit to a pending line in AddWord, and turns a finished line into placed runs in Emit.
 * Working on characters lets one word span several styles and still stay together. A LineBreaker
 * serves a single Run, which moves its lines out at the end.
 */
#include "engine/widgets/TextLayout.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {
namespace {

// The kind decides breaking: neighbours of kind Other join into a word, an Ideograph starts a unit
// of its own, and the two remaining kinds separate units.
enum class CharKind { Other, Space, LineFeed, Ideograph };

// One UTF-8 sequence; the run index leads back to its size and colour.
struct Char {
    size_t run = 0;
    std::string bytes;
    CharKind kind = CharKind::Other;
};

// Judged by the lead byte alone: 0xE3 gives 3. A stray continuation byte such as 0x81 counts as
// one, so Split still moves on.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

char32_t Decode(const std::string& s) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    switch (s.size()) {
        case 2:
            return ((b[0] & 0x1Fu) << 6) | (b[1] & 0x3Fu);
        case 3:
            // The bytes 0xE3 0x81 0x82 give 0x3000 + 0x40 + 0x02 = U+3042.
            return ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
        case 4:
            return ((b[0] & 0x07u) << 18) | ((b[1] & 0x3Fu) << 12) | ((b[2] & 0x3Fu) << 6) | (b[3] & 0x3Fu);
        default:
            return b[0];
    }
}

// Scripts written without spaces between words: a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that may not begin a line (closing brackets, stops, small kana, the prolonged sound
// mark) and brackets that may not end one: they stay with the character beside them.
bool NoBreakBefore(char32_t c) {
    static constexpr char32_t kMarks[] = {
        U')',      U']',      U'}',      U',',      U'.',      U'!',      U'?',      U':',      U';',
        U'%',      U'\u2026', U'\u3001', U'\u3002', U'\u3005', U'\u3009', U'\u300B', U'\u300D', U'\u300F',
        U'\u3011', U'\u3015', U'\u301C', U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063',
        U'\u3083', U'\u3085', U'\u3087', U'\u308E', U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9',
        U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6', U'\u30FB', U'\u30FC',
        U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E', U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D'};
    return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

bool NoBreakAfter(char32_t c) {
    static constexpr char32_t kBrackets[] = {U'(',      U'[',      U'{',      U'\u3008',
                                             U'\u300A', U'\u300C', U'\u300E', U'\u3010',
                                             U'\u3014', U'\uFF08', U'\uFF3B', U'\uFF5B'};
    return std::find(std::begin(kBrackets), std::end(kBrackets), c) != std::end(kBrackets);
}

std::vector<Char> Split(const std::vector<TextRun>& runs) {
    std::vector<Char> chars;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& t = runs[r].text;
        for (size_t i = 0; i < t.size();) {
            // A sequence cut short by the end of its run takes the bytes that are left, which
            // keeps the index inside the string.
            const size_t n = std::min(SequenceLength(static_cast<unsigned char>(t[i])), t.size() - i);
            Char c{r, t.substr(i, n)};
            if (c.bytes == "\n") {
                c.kind = CharKind::LineFeed;
            } else if (c.bytes == " " || c.bytes == "\t") {
                // Just the ASCII space and tab count as Space. The wide space U+3000 falls into
                // the ideograph ranges, so it is not trimmed at a wrap.
                c.kind = CharKind::Space;
            } else if (BreaksAnywhere(Decode(c.bytes))) {
                c.kind = CharKind::Ideograph;
            }
            chars.push_back(std::move(c));
            i += n;
        }
    }
    return chars;
}

class LineBreaker {
public:
    // Runs and measurer are held by reference and must outlive the breaker.
    LineBreaker(const std::vector<TextRun>& runs, float baseSize, float maxWidth, float lineSpacing,
                TextMeasurer& m)
        : runs_(runs), baseSize_(baseSize), maxWidth_(maxWidth), lineSpacing_(lineSpacing), m_(m) {}

    std::vector<TextLine> Run(const std::vector<Char>& chars) {
        for (size_t i = 0; i < chars.size();) {
            const Char& c = chars[i];
            if (c.kind == CharKind::LineFeed) {
                // A line feed ends even an empty line, so two in a row leave a blank one. With the
                // Finish after the loop, empty text gives one line and a trailing line feed adds
                // another.
                Finish();
                ++i;
            } else if (c.kind == CharKind::Space) {
                // Spaces right after an automatic wrap are dropped, while those at the start of
                // the text or after a line feed stay as indentation. They are added unmeasured;
                // FitsWith counts them with the next word.
                if (!line_.empty() || !wrapped_) {
                    line_.push_back(c);
                }
                ++i;
            } else {
                const size_t end = WordEnd(chars, i);
                AddWord(chars, i, end);
                i = end;
            }
        }
        Finish();
        return std::move(lines_);
    }

private:
    using CharIt = std::vector<Char>::const_iterator;

    // The end of the unit that starts at `i` and is never split between lines: a run of letters,
    // or one ideograph, with the marks that may not begin a line after it and the character
    // after an opening bracket.
    static size_t WordEnd(const std::vector<Char>& chars, size_t i) {
        const auto visible = [&chars](size_t k) {
            return k < chars.size() &&
                   (chars[k].kind == CharKind::Other || chars[k].kind == CharKind::Ideograph);
        };
        size_t end = i + 1;
        if (chars[i].kind != CharKind::Ideograph) {
            while (end < chars.size() && chars[end].kind == CharKind::Other) {
                ++end;
            }
        }
        // An opening bracket, two ideographs and a closing bracket become two units, each a
        // bracket with its neighbour, so the line can break just in the middle.
        for (;;) {
            if (visible(end) && NoBreakBefore(Decode(chars[end].bytes))) {
                ++end;
            } else if (visible(end) && NoBreakAfter(Decode(chars[end - 1].bytes))) {
                // Takes the whole unit after the bracket, for instance a full word of letters, not
                // just its first character.
                end = WordEnd(chars, end);
            } else {
                return end;
            }
        }
    }

    float Width(CharIt begin, CharIt end) const {
        float w = 0;
        while (begin != end) {
            std::string piece;
            const size_t run = begin->run;
            // Neighbours from one run are measured as one string, so kerning between them counts;
            // widths of different runs are simply added.
            for (; begin != end && begin->run == run; ++begin) {
                piece += begin->bytes;
            }
            w += m_.Width(piece, runs_[run].size);
        }
        return w;
    }
    float Width(const std::vector<Char>& chars) const { return Width(chars.begin(), chars.end()); }

    // The slack absorbs rounding: a limit of 200 accepts up to 200.03.
    bool Fits(float width) const { return width <= maxWidth_ * 1.0001f + 0.01f; }

    // Whether the line with `word` appended fits, and its width when it does. The pieces added
    // since the last measurement are measured on their own; only near the limit, where kerning
    // and rounding between pieces could decide, is the whole line measured again.
    bool FitsWith(const std::vector<Char>& word, float& width) const {
        std::vector<Char> pending(line_.begin() + static_cast<long>(measured_), line_.end());
        pending.insert(pending.end(), word.begin(), word.end());
        width = lineWidth_ + Width(pending);
        // At a limit of 200, a sum below 180 is accepted and one above 221 refused without
        // measuring the whole line again, which saves work on long lines. On refusal the width
        // still includes the old line, so callers measure anew after wrapping.
        if (width < maxWidth_ * 0.9f) {
            return true;
        }
        if (width > maxWidth_ * 1.1f + 1) {
            return false;
        }
        std::vector<Char> joined = line_;
        joined.insert(joined.end(), word.begin(), word.end());
        width = Width(joined);
        return Fits(width);
    }

    void Append(const std::vector<Char>& word, float width) {
        line_.insert(line_.end(), word.begin(), word.end());
        // The width passed in must cover the whole line including spaces added before the word, as
        // the next FitsWith builds on it.
        measured_ = line_.size();
        lineWidth_ = width;
    }

    void AddWord(const std::vector<Char>& chars, size_t begin, size_t end) {
        const std::vector<Char> word(chars.begin() + static_cast<long>(begin),
                                     chars.begin() + static_cast<long>(end));
        // Without wrapping nothing is measured until the line is placed.
        if (maxWidth_ <= 0) {
            line_.insert(line_.end(), word.begin(), word.end());
            return;
        }
        float width = 0;
        if (FitsWith(word, width)) {
            Append(word, width);
            return;
        }
        // A line holding nothing but spaces is not wrapped, as that would put out an empty line
        // before the word.
        if (HasVisible(line_)) {
            Wrap();
            width = Width(word);
            if (Fits(width)) {
                Append(word, width);
                return;
            }
        }
        // A word wider than a line: as many characters per line as fit, at least one.
        for (const Char& c : word) {
            // Characters 10 wide at a limit of 35 go three to a line, as a fourth makes 40. A
            // character wider than the limit still gets a line to itself, so the loop moves on.
            if (!FitsWith({c}, width) && HasVisible(line_)) {
                // Set before Wrap so that Emit marks the line that ends inside the word; the line
                // with the word's last piece stays unmarked.
                cut_ = true;
                Wrap();
                width = Width({c});
            }
            Append({c}, width);
        }
    }

    static bool HasVisible(const std::vector<Char>& line) {
        return std::any_of(line.begin(), line.end(), [](const Char& c) { return c.kind != CharKind::Space; });
    }

    void Wrap() {
        // Spaces left at a wrap would shift centred and right-aligned lines. Finish leaves them in
        // place.
        while (!line_.empty() && line_.back().kind == CharKind::Space) {
            line_.pop_back();
        }
        Emit();
        wrapped_ = true;
    }

    void Finish() {
        Emit();
        wrapped_ = false;
    }

    void Emit() {
        TextLine out;
        float height = m_.LineHeight(baseSize_);
        // An empty line is as high as the base size; any other takes its tallest run, even if that
        // is lower than the base.
        if (!line_.empty()) {
            height = 0;
        }
        for (size_t i = 0; i < line_.size();) {
            PlacedRun placed;
            const size_t run = line_[i].run;
            for (; i < line_.size() && line_[i].run == run; ++i) {
                placed.text += line_[i].bytes;
            }
            placed.size = runs_[run].size;
            placed.color = runs_[run].color;
            placed.x = out.width;
            // Measured here because the kept width may include trimmed spaces, and without
            // wrapping no width was taken at all.
            placed.width = m_.Width(placed.text, placed.size);
            out.width += placed.width;
            placed.height = m_.LineHeight(placed.size);
            height = std::max(height, placed.height);
            out.runs.push_back(std::move(placed));
        }
        out.height = height * lineSpacing_;
        // Reads and clears the flag in one step, so a cut marks this line and not the next.
        out.cutWord = std::exchange(cut_, false);
        lines_.push_back(std::move(out));
        line_.clear();
        // Reset together with the line, or the next FitsWith would start from the old line's
        // width.
        measured_ = 0;
        lineWidth_ = 0;
    }

    const std::vector<TextRun>& runs_;
    float baseSize_;
    float maxWidth_;
    float lineSpacing_;
    TextMeasurer& m_;
    std::vector<Char> line_;
    // line_[0, measured_) is lineWidth_ wide.
    size_t measured_ = 0;
    float lineWidth_ = 0;
    std::vector<TextLine> lines_;
    bool wrapped_ = false;
    bool cut_ = false;
};

}  // namespace

std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float baseSize, float maxWidth,
                                 float lineSpacing, TextMeasurer& measurer) {
    // The split characters live until the end of this expression, long enough for Run. A limit of
    // zero or less leaves line feeds as the sole breaks.
    return LineBreaker(runs, baseSize, maxWidth, lineSpacing, measurer).Run(Split(runs));
}

}  // namespace engine
