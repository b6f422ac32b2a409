/*
 * Draws contact sheets of card faces, backs, backgrounds and interface pictures, and pictures of a
 * laid table, and writes them as PNG files. The sheets go through Grid, which builds an app, lets
 * a callback fill each cell and saves the frame, while Table takes its app from a TableScene. Both
 * end in Save, which renders the draw list of the last stepped frame. The apps live one after
 * another, and the singletons are reset between them so that nothing is carried over from one
 * picture to the next.
 */
#include "artsheet/Sheets.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

#include "artsheet/TableScene.h"
#include "data/Singletons.h"
#include "engine/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ImageSize.h"
#include "platform/sdl/RenderToPng.h"
#include "theme/UISpritePool.h"

namespace artsheet {
namespace {

// Cell sizes are in canvas units, and the scale turns units into pixels.
constexpr float kCellW = 100;
constexpr float kCellH = 138;
constexpr float kSheetScale = 1.5f;

bool Save(platform::HeadlessApp& app, const std::filesystem::path& path) {
    // The draw list belongs to the last frame, so what was just built has to be stepped before it
    // can be rendered.
    app.Step();
    app.Step();
    const bool ok = platform::RenderToPng(app.engine().lastDrawList(), path.string());
    std::cout << (ok ? "wrote " : "FAILED ") << path.string() << "\n";
    return ok;
}

// A sheet of `columns` x `rows` cells on a felt-grey ground, drawn at 1.5 pixels a unit; `fill`
// puts something into each cell (a node centred in it).
bool Grid(const std::filesystem::path& path, int columns, int rows, float cellW, float cellH,
          const std::function<void(engine::Node* cell, int index)>& fill) {
    // The extra 20 leaves a margin of 10 on each side. The faces sheet is 13 * 100 + 20 = 1320 by
    // 4 * 138 + 20 = 572 units, or 1980 by 858 pixels.
    const engine::Vec2 units{columns * cellW + 20, rows * cellH + 20};
    platform::HeadlessApp app({std::round(units.x * kSheetScale), std::round(units.y * kSheetScale)});
    engine::SetLogEnabled(false);
    theme::UISpritePool::Instance()->LoadSomeImage();
    engine::Node* layer = app.engine().CreateLayer("Sheet", 0);
    // The canvas is told the size in units, so the larger pixel size of the app acts as the scale
    // of 1.5.
    layer->GetComponent<engine::Canvas>()->referenceResolution = units;
    auto* ground = layer->AddComponent<engine::Image>();
    ground->SetColor({0.22f, 0.25f, 0.28f, 1});
    for (int i = 0; i < columns * rows; ++i) {
        engine::Node* cell = layer->CreateChild("cell" + std::to_string(i));
        // The origin is the centre of the sheet and y grows upward, so rows are counted down from
        // the top. On the faces sheet cell 0 lies at x = -660 + 10 + 50 = -600 and y = 286 - 10 -
        // 69 = 207.
        cell->SetPosition({-units.x / 2 + 10 + cellW * (i % columns + 0.5f),
                           units.y / 2 - 10 - cellH * (i / columns + 0.5f)});
        cell->SetSizeDelta({cellW, cellH});
        fill(cell, i);
    }
    const bool ok = Save(app, path);
    // Done while app still exists, since it is destroyed only on return.
    data::Singletons::ResetForTests();
    return ok;
}

// Shows one suit and rank on a face. Suit runs from 1 to 4 and rank from 1 to 13. A face with
// court nodes of its own uses them above rank 10, so suit 2 with rank 12 is "Heart_12" there and
// "Heart_N" on other faces. A face without the named node is left as it is.
void Dress(engine::Node* face, int style, int suit, int rank) {
    static const char* const kWords[] = {"Spades", "Heart", "Clubs", "Diamonds"};
    const bool courts = face->FindDeep("Diamonds_13") && rank > 10;
    const std::string name = std::string(kWords[suit - 1]) + (courts ? "_" + std::to_string(rank) : "_N");
    engine::Node* suitObject = face->FindDeep(name);
    if (!suitObject) {
        return;
    }
    suitObject->SetActive(true);
    theme::UISpritePool* pool = theme::UISpritePool::Instance();
    // Styles 1 and 2 choose the rank picture by rank alone, while style 3 needs the suit too.
    const std::string sprite =
        style < 3 ? pool->GetRankImageByRank1(rank) : pool->GetRankImageByRank2(rank, suit);
    if (engine::Node* number = suitObject->FindDeep("Suit_Number")) {
        number->GetComponent<engine::Image>()->SetSprite(sprite);
    }
}

bool Faces(const std::filesystem::path& out, int style) {
    return Grid(out / ("faces_" + std::to_string(style) + ".png"), 13, 4, kCellW, kCellH,
                [style](engine::Node* cell, int i) {
                    engine::Node* face = theme::UISpritePool::Instance()->getFrontByIndex(cell, style);
                    if (face) {
                        // Each row is a suit and each column a rank: cell 14 gives suit 14 / 13 +
                        // 1 = 2 and rank 14 % 13 + 1 = 2.
                        Dress(face, style, i / 13 + 1, i % 13 + 1);
                    }
                });
}

bool Backs(const std::filesystem::path& out) {
    return Grid(out / "backs.png", 10, 2, kCellW, kCellH, [](engine::Node* cell, int i) {
        // Cells count from 0 and backs from 1, so the sheet asks for backs 1 to 20.
        theme::UISpritePool::Instance()->getBackByIndex(cell, i + 1);
    });
}

bool Backgrounds(const std::filesystem::path& out) {
    theme::UISpritePool::Instance();
    return Grid(out / "backgrounds.png", 13, 3, 112, 196, [](engine::Node* cell, int i) {
        engine::Node* n = cell->CreateChild("preview");
        n->SetSizeDelta({104, 185});
        // The 39 cells show bg1 to bg39, each a little smaller than its cell so that neighbours do
        // not touch.
        n->AddComponent<engine::Image>()->SetSprite("theme_preview/bg" + std::to_string(i + 1));
    });
}

bool Interface(const std::filesystem::path& out) {
    std::vector<std::string> names = theme::UISpritePool::ListPictures("UI");
    // Card parts and theme pictures have sheets of their own.
    std::erase_if(names, [](const std::string& n) {
        // A search from the end limited to position 0 can match only at the start, so this is a
        // prefix test.
        return n.rfind("UI/card_", 0) == 0 || n.rfind("UI/Card-", 0) == 0 || n.rfind("UI/g_card_", 0) == 0 ||
               n.rfind("UI/theme", 0) == 0;
    });
    const int columns = 10;
    // Rounds up, so 41 names give (41 + 9) / 10 = 5 rows. An empty list still gets one row, which
    // keeps the sheet from having no cells.
    const int rows = std::max(1, static_cast<int>((names.size() + columns - 1) / columns));
    return Grid(out / "interface.png", columns, rows, 120, 120, [&names](engine::Node* cell, int i) {
        // The last row may have more cells than names are left.
        if (i >= static_cast<int>(names.size())) {
            return;
        }
        engine::Node* n = cell->CreateChild(names[static_cast<size_t>(i)]);
        const auto size = engine::ImageSize(names[static_cast<size_t>(i)]).value_or(engine::Vec2{100, 100});
        // Pictures are drawn at two pixels a unit; big ones are shrunk to the cell.
        const float fit = std::min({1.0f, 108 / (size.x / 2), 108 / (size.y / 2)});
        // A picture of 400 by 200 pixels is 200 by 100 units; fit is 108 / 200 = 0.54, so it is
        // drawn 108 by 54. Smaller ones are not enlarged.
        n->SetSizeDelta({size.x / 2 * fit, size.y / 2 * fit});
        auto* image = n->AddComponent<engine::Image>();
        image->SetSprite(names[static_cast<size_t>(i)]);
    });
}

bool Table(const std::filesystem::path& out, engine::Vec2 screen, int background, const std::string& name) {
    bool ok = false;
    {
        // The inner block destroys the scene, and with it the singletons and the store it set,
        // before the next picture is begun.
        TableScene scene(screen, background);
        scene.LayMidGame();
        scene.Settle();
        ok = Save(scene.app, out / name);
    }
    return ok;
}

}  // namespace

bool WriteAllSheets(const std::filesystem::path& out) {
    bool ok = Table(out, {720, 1280}, 1, "table_720x1280.png");
    // The call stands before "&& ok", so an earlier failure does not skip the later sheets but
    // still makes the result false.
    ok = Table(out, {1080, 1920}, 1, "table_1080x1920.png") && ok;
    ok = Table(out, {1080, 2400}, 5, "table_1080x2400.png") && ok;
    for (int style = 1; style <= 3; ++style) {
        ok = Faces(out, style) && ok;
    }
    ok = Backs(out) && ok;
    ok = Backgrounds(out) && ok;
    ok = Interface(out) && ok;
    return ok;
}

}  // namespace artsheet
