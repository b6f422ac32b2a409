/*
 * Turns marked-up text into styled runs in three passes. Tokenize cuts it into literals and
 * well-formed tags, MatchTags marks the tags that have a partner, and ParseMarkup walks the tokens
 * with a stack of styles, pushing at a matched opening tag and popping at a matched closing one.
 * Tags keep their source text, so an unmatched one can be written out again unchanged.
 */
#include "engine/widgets/Markup.h"

#include <charconv>
#include <optional>

#include "engine/widgets/WidgetFields.h"

namespace engine {
namespace {

enum class TagKind { Size, Color };

struct Token {
    std::string text;  // the literal text, also for tags
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Size;
    float size = 0;
    Color color;
    bool matched = false;
};

std::optional<float> ParseSize(const std::string& value) {
    float v = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, v);
    // The number must fill the whole value: "20px" stops before the end and is refused, as are an
    // empty value and sizes of zero or less.
    if (ec != std::errc() || ptr != end || v <= 0) {
        return std::nullopt;
    }
    return v;
}

// Reads a tag starting at `text[at]` == '<'; nothing when it is not one of ours.
std::optional<Token> ReadTag(const std::string& text, size_t at) {
    // The tag ends at the first '>'. In "<b<size=20>" the first '<' therefore yields no known tag
    // and stays text, and Tokenize still finds the size tag at the second one.
    const size_t close = text.find('>', at);
    if (close == std::string::npos) {
        return std::nullopt;
    }
    const std::string inner = text.substr(at + 1, close - at - 1);
    Token t;
    t.text = text.substr(at, close - at + 1);
    t.isTag = true;
    if (inner == "/size" || inner == "/color") {
        t.closing = true;
        t.kind = inner == "/size" ? TagKind::Size : TagKind::Color;
        return t;
    }
    if (inner.rfind("size=", 0) == 0) {
        const auto size = ParseSize(inner.substr(5));
        if (!size) {
            return std::nullopt;
        }
        t.kind = TagKind::Size;
        t.size = *size;
        return t;
    }
    if (inner.rfind("color=", 0) == 0) {
        const auto color = ParseHexColor(inner.substr(6));
        if (!color) {
            return std::nullopt;
        }
        t.kind = TagKind::Color;
        t.color = *color;
        return t;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(const std::string& text) {
    std::vector<Token> tokens;
    std::string literal;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (auto tag = ReadTag(text, i)) {
                if (!literal.empty()) {
                    tokens.push_back({std::move(literal)});
                    // A moved-from string has no specified content, so it is cleared before it
                    // collects more text.
                    literal.clear();
                }
                i += tag->text.size();
                tokens.push_back(std::move(*tag));
                continue;
            }
        }
        literal += text[i++];
    }
    if (!literal.empty()) {
        tokens.push_back({std::move(literal)});
    }
    return tokens;
}

// Pairs each closing tag with the innermost open tag of its kind; tags opened inside that pair
// and never closed stay text.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) {
            continue;
        }
        if (!t.closing) {
            open.push_back(i);
            continue;
        }
        // In "<size=20>a<color=#FF0000>b</size>c</color>" the closing size tag skips the open
        // colour and drops it from the stack, so the later closing colour finds no partner.
        // Matched pairs therefore always nest, which the style stack in ParseMarkup depends on.
        for (size_t depth = open.size(); depth-- > 0;) {
            if (tokens[open[depth]].kind == t.kind) {
                tokens[open[depth]].matched = true;
                t.matched = true;
                open.resize(depth);
                break;
            }
        }
    }
}

}  // namespace

std::vector<TextRun> ParseMarkup(const std::string& text, float baseSize, Color baseColor) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    // The bottom entry is the base style. It is never popped, because each matched closing tag
    // follows its own matched opening tag.
    std::vector<TextRun> styles{{"", baseSize, baseColor}};
    auto append = [&](const std::string& piece) {
        const TextRun& style = styles.back();
        if (!runs.empty() && runs.back().size == style.size && runs.back().color == style.color) {
            runs.back().text += piece;
        } else {
            runs.push_back({piece, style.size, style.color});
        }
    };
    for (const Token& t : tokens) {
        if (!t.isTag || !t.matched) {
            append(t.text);
        } else if (t.closing) {
            styles.pop_back();
        } else {
            // Starting from the current style lets a size inside a coloured part keep the colour.
            TextRun style = styles.back();
            if (t.kind == TagKind::Size) {
                style.size = t.size;
            } else {
                style.color = t.color;
            }
            styles.push_back(style);
        }
    }
    return runs;
}

}  // namespace engine
