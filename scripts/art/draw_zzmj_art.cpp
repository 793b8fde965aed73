// Draws the Hua Shui mahjong table's art: the tile bodies for every seat and use (face up,
// lying, standing, face down), the face sheets of 9 x 4 cells (characters, bamboo, dots, winds,
// dragons and a flower) at the sizes each use needs, the operation buttons, the compass and its
// lights, the marks, notices and effects of the table, as flat PNG files under the given
// resources folder. Run by scripts/draw-art; the output is committed.

#include "scripts/art/ArtCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace art;

// The tiles' palette, shared by the bodies and the faces. kIvory is both the front of a tile and
// the colour that dots() and bamboo() paint over their marks, so those gaps look like holes
// through to the tile. Changing it in one place but not the other would make the gaps show up as
// patches.
const Rgb kIvory = hex(0xFBF6E6);
const Rgb kIvoryEdge = hex(0xC9BE9C);
const Rgb kJade = hex(0x1F8A5B);
const Rgb kJadeDark = hex(0x146342);
const Rgb kTileRed = hex(0xC62828);
const Rgb kTileGreen = hex(0x1B7F3A);
const Rgb kTileBlue = hex(0x1F4E9A);
const Rgb kInk = hex(0x202020);

// Joins base and number with a hyphen, so "zzmj/sparrow/hu_card" and 2 give
// "zzmj/sparrow/hu_card-2.png". Pictures whose number follows an underscore, such as
// direction_0.png, build their names where they are drawn.
std::string numbered(const std::string& base, int n) { return base + "-" + std::to_string(n) + ".png"; }

// ---- faces: one cell of a face sheet, drawn inside (x, y, w, h) ----

// Dot and stick positions of 1-9 on a unit square.
std::vector<std::pair<double, double>> pips(int n)
{
    // The order within a list matters as well as the positions: dots() picks its colours by index,
    // and bamboo() finds its red stick by index. In the lists for 5 and 9 the centre point must
    // stay at index 2 and index 4. Any number outside 1-8 gets the nine-point layout.
    switch (n) {
    case 1: return {{0.5, 0.5}};
    case 2: return {{0.5, 0.22}, {0.5, 0.78}};
    case 3: return {{0.2, 0.2}, {0.5, 0.5}, {0.8, 0.8}};
    case 4: return {{0.27, 0.25}, {0.73, 0.25}, {0.27, 0.75}, {0.73, 0.75}};
    case 5: return {{0.25, 0.2}, {0.75, 0.2}, {0.5, 0.5}, {0.25, 0.8}, {0.75, 0.8}};
    case 6: return {{0.27, 0.17}, {0.73, 0.17}, {0.27, 0.5}, {0.73, 0.5}, {0.27, 0.83}, {0.73, 0.83}};
    case 7: return {{0.2, 0.14}, {0.5, 0.24}, {0.8, 0.34}, {0.3, 0.62}, {0.7, 0.62}, {0.3, 0.88}, {0.7, 0.88}};
    case 8:
        return {{0.27, 0.12}, {0.73, 0.12}, {0.27, 0.37}, {0.73, 0.37}, {0.27, 0.63}, {0.73, 0.63}, {0.27, 0.88}, {0.73, 0.88}};
    default:
        return {{0.18, 0.17}, {0.5, 0.17}, {0.82, 0.17}, {0.18, 0.5}, {0.5, 0.5}, {0.82, 0.5}, {0.18, 0.83}, {0.5, 0.83}, {0.82, 0.83}};
    }
}

void dots(cairo_t* cr, int n, double x, double y, double w, double h)
{
    // The radius shrinks as the dots get closer together. In a 40 x 50 cell the padded area is
    // 35.2 x 45.2, so nine dots have a radius of 4.22 and a diameter of 8.45, while their columns
    // stand 0.76 * 0.32 * 35.2 = 8.56 apart. A larger factor than 0.12 would make them touch.
    const double r = std::min(w, h) * (n == 1 ? 0.3 : n <= 4 ? 0.16 : 0.12);
    const Rgb rings[3] = {kTileBlue, kTileGreen, kTileRed};
    int i = 0;
    for (const auto& [px, py] : pips(n)) {
        // Squeezes the unit square into the middle of the cell: 0 to 1 becomes 12 to 88 percent of
        // the width and, below, 10 to 90 percent of the height. This leaves room for the radius of
        // the outermost dots.
        const double cx = x + w * (0.12 + 0.76 * px);
        const double cy = y + h * (0.1 + 0.8 * py);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        // Each dot is painted from the outside in: a coloured disc, an ivory disc of half the
        // radius, then a small core, so the order of the three fills must stay. Discs cycle
        // through blue, green and red by index; the single dot of the 1 is forced to index 2, red.
        colour(cr, rings[(n == 1 ? 2 : i) % 3]);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * M_PI);
        colour(cr, kIvory);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, r * 0.22, 0, 2 * M_PI);
        // The core takes the colour after the ring's, so a blue ring has a green core. For the
        // single dot i is 0, which gives a green core inside its red ring.
        colour(cr, rings[(i + 1) % 3]);
        cairo_fill(cr);
        ++i;
    }
}

void bamboo(cairo_t* cr, int n, double x, double y, double w, double h)
{
    // The 1 has a picture of its own and returns early, so the stick sizes and the red stick rule
    // below apply from 2 upwards.
    if (n == 1) {
        // The one of bamboo: a bird's simple outline in green and red.
        cairo_arc(cr, x + w * 0.5, y + h * 0.42, std::min(w, h) * 0.24, 0, 2 * M_PI);
        colour(cr, kTileGreen);
        cairo_fill(cr);
        polygon(cr, {{x + w * 0.66, y + h * 0.34}, {x + w * 0.86, y + h * 0.4}, {x + w * 0.66, y + h * 0.46}}, kTileRed);
        polygon(cr, {{x + w * 0.3, y + h * 0.6}, {x + w * 0.7, y + h * 0.6}, {x + w * 0.5, y + h * 0.9}}, kTileRed);
        return;
    }
    // Sticks get thinner above 4, from 13 to 10 percent of the width, and shorter above 6, from 30
    // to 22 percent of the height, because pips() then packs more columns and rows into the same
    // cell.
    const double sw = w * (n <= 4 ? 0.13 : 0.1);
    const double sh = h * (n <= 6 ? 0.3 : 0.22);
    int i = 0;
    for (const auto& [px, py] : pips(n)) {
        const double cx = x + w * (0.12 + 0.76 * px);
        const double cy = y + h * (0.1 + 0.8 * py);
        roundRect(cr, cx - sw / 2, cy - sh / 2, sw, sh, sw / 2);
        // The middle stick of the 5 and of the 9 is red and the others green. Indexes 2 and 4 are
        // where pips() lists the point (0.5, 0.5) for those two numbers.
        colour(cr, (n == 5 || n == 9) && i == (n == 5 ? 2 : 4) ? kTileRed : kTileGreen);
        cairo_fill(cr);
        // An ivory band across the middle of the stick makes it look jointed. It is two pixels
        // high at every sheet size, while the stick itself scales with the cell, and it has to be
        // painted after the stick.
        cairo_rectangle(cr, cx - sw / 2, cy - 1, sw, 2);
        colour(cr, kIvory);
        cairo_fill(cr);
        ++i;
    }
}

void characters(cairo_t* cr, int n, double x, double y, double w, double h)
{
    // Indexed with n - 1 and without a range check, so n must be 1 to 9. faceSheet() keeps to that
    // range.
    static const char* const numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    text(cr, numerals[n - 1], kChinese, h * 0.4, kInk, x + w / 2, y + h * 0.28);
    text(cr, "萬", kChinese, h * 0.44, kTileRed, x + w / 2, y + h * 0.72);
}

void honour(cairo_t* cr, int n, double x, double y, double w, double h)
{
    // Both tables are indexed with value - 1 and must keep the same order: four winds, the red,
    // green and white dragons, a second red dragon, and the flower. The white dragon's entry keeps
    // the later ones in their places; the tile itself is drawn as a frame below.
    static const char* const names[] = {"东", "南", "西", "北", "中", "发", "白", "中", "花"};
    const Rgb inks[] = {kInk, kInk, kInk, kInk, kTileRed, kTileGreen, kTileBlue, kTileRed, hex(0xB0308A)};
    const int i = n - 1;
    if (i == 6) {
        // The white dragon: an empty blue frame.
        cairo_set_line_width(cr, std::max(2.0, w * 0.07));
        roundRect(cr, x + w * 0.2, y + h * 0.16, w * 0.6, h * 0.68, w * 0.08);
        colour(cr, kTileBlue);
        cairo_stroke(cr);
        return;
    }
    // Value 8 shares its character with value 5 and is told apart by this frame. Unlike the white
    // dragon's branch this one does not return, so the character is still drawn inside the frame.
    // The line is 5 percent of the width but at least 2 pixels: with 31.68 usable pixels it would
    // be 1.58, so 2 is used.
    if (i == 7) {
        // The red dragon the game never discards by itself: a red frame around it.
        cairo_set_line_width(cr, std::max(2.0, w * 0.05));
        roundRect(cr, x + w * 0.1, y + h * 0.1, w * 0.8, h * 0.8, w * 0.1);
        colour(cr, kTileRed);
        cairo_stroke(cr);
    }
    // The size is bounded by both sides of the cell so that the character fits narrow and flat
    // cells alike. In a 52 x 66 cell the padded area is 45.76 x 59.76, which gives 36.6 from the
    // width and 37.05 from the height, and the width decides.
    text(cr, names[i], kChinese, std::min(w * 0.8, h * 0.62), inks[i], x + w / 2, y + h / 2);
}

void face(cairo_t* cr, int suit, int value, double x, double y, double w, double h)
{
    // Suits 0, 1 and 2 are characters, bamboo and dots; any other suit is drawn as an honour,
    // which for faceSheet() means row 3. The value counts from 1 in every suit.
    switch (suit) {
    case 0: characters(cr, value, x, y, w, h); break;
    case 1: bamboo(cr, value, x, y, w, h); break;
    case 2: dots(cr, value, x, y, w, h); break;
    default: honour(cr, value, x, y, w, h); break;
    }
}

// A face sheet: 9 columns by 4 rows of cw x ch cells, row = suit, column = value - 1.
void faceSheet(const std::string& name, int cw, int ch)
{
    // With cells of 52 x 66 the sheet is 468 x 264, and the 5 of dots (suit 2) has its cell at x =
    // 52 * 4 = 208, y = 66 * 2 = 132. Whoever cuts the sheet needs these same cell sizes, as
    // nothing in the picture marks the borders.
    picture(name, cw * 9, ch * 4, [cw, ch](cairo_t* cr) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int value = 1; value <= 9; ++value) {
                // Keeps a face off its neighbours' cells: 6 percent of the cell's width, and at
                // least one pixel, on all four sides. The same amount is used vertically, so it
                // does not depend on the cell's height.
                const double pad = std::max(1.0, cw * 0.06);
                face(cr, suit, value, cw * (value - 1) + pad, ch * suit + pad, cw - 2 * pad, ch - 2 * pad);
            }
        }
    });
}

// ---- bodies ----

enum class Body { FaceUp, Back, Standing };

// A tile body of w x h. `thick` pixels of the tile's green back show on the `edge` side
// (0 bottom, 1 top, 2 left, 3 right) so that the tiles of each seat read as lying towards it.
void body(const std::string& name, int w, int h, Body kind, int edge, int thick)
{
    picture(name, w, h, [=](cairo_t* cr) {
        const double r = std::min(w, h) * 0.14;
        // The whole tile is first painted green, and the front is laid over it afterwards. What
        // the front leaves uncovered is the visible back, so this has to come first.
        panel(cr, 0, 0, w, h, r, kJade, kJadeDark, 1.5);
        // A face-down tile has a lighter green inset instead of a front and returns here, so edge
        // and thick have no effect on it. That is why the calls for backs pass 0 for both.
        if (kind == Body::Back) {
            roundRect(cr, 3, 3, w - 6, h - 6, r * 0.7);
            colour(cr, hex(0x27A36C));
            cairo_fill(cr);
            return;
        }
        // The front starts one pixel inside the tile and then gives up `thick` pixels on one side.
        // Top and left also have to move the origin; bottom and right just shrink the size. For
        // the 60 x 88 hand tile with edge 1 and thick 10 the front is at (1, 11) and measures 58 x
        // 76.
        double x = 1, y = 1, iw = w - 2, ih = h - 2;
        switch (edge) {
        case 0: ih -= thick; break;
        case 1: y += thick; ih -= thick; break;
        case 2: x += thick; iw -= thick; break;
        default: iw -= thick; break;
        }
        if (kind == Body::Standing) {
            // A hand tile seen from the side: a narrow ivory edge along the green back.
            roundRect(cr, x, y, iw, ih, r * 0.6);
            colour(cr, kIvory);
            cairo_fill(cr);
            return;
        }
        // The path is kept after the fill so that the thin darker line follows the same outline. A
        // standing tile has returned by now and gets no such line.
        roundRect(cr, x, y, iw, ih, r * 0.8);
        colour(cr, kIvory);
        cairo_fill_preserve(cr);
        colour(cr, kIvoryEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
}

void drawTiles()
{
    // Own hand: tall tiles, the green back showing at the top.
    body("zzmj/sparrow/hand_card-1.png", 60, 88, Body::FaceUp, 1, 10);
    // The sheets hold faces on a separate picture from the bodies. This 52 x 66 cell is smaller
    // than the 58 x 76 front that the body above leaves, so a change to the body's size or
    // thickness should be checked against the cell.
    faceSheet("zzmj/sparrow/hand_cardnum-1.png", 52, 66);
    // Other hands: the side seats' tiles stand seen from the side, the top seat's show their backs.
    body("zzmj/sparrow/hand_card-0.png", 28, 64, Body::Standing, 2, 18);
    // The mirror image of hand_card-0: the 18 green pixels are on the right here and on the left
    // there. In both, the ivory strip is 28 - 2 - 18 = 8 pixels wide.
    body("zzmj/sparrow/hand_card-2.png", 28, 64, Body::Standing, 3, 18);
    body("zzmj/sparrow/hand_card-3.png", 40, 56, Body::Back, 0, 0);
    // Discards and face-up meld tiles: lying tiles, the thickness towards the seat.
    body("zzmj/sparrow/send_card-1.png", 40, 56, Body::FaceUp, 0, 8);
    body("zzmj/sparrow/send_card-3.png", 40, 56, Body::FaceUp, 0, 8);
    // Views 0 and 2 have bodies wider than they are tall, 52 x 40, while their face cells below
    // stay upright at 40 x 50. The faces are not turned in these sheets.
    body("zzmj/sparrow/send_card-0.png", 52, 40, Body::FaceUp, 0, 6);
    body("zzmj/sparrow/send_card-2.png", 52, 40, Body::FaceUp, 0, 6);
    faceSheet("zzmj/sparrow/send_cardnum-1.png", 44, 56);
    faceSheet("zzmj/sparrow/send_cardnum-0.png", 40, 50);
    faceSheet("zzmj/sparrow/send_cardnum-2.png", 40, 50);
    for (int view = 0; view < 4; ++view) {
        // Views 0 and 2 are the side seats and use the lying sizes; views 1 and 3 use the upright
        // ones. The same test chooses width, height and thickness in the three calls below, and
        // they have to change together.
        const bool side = view == 0 || view == 2;
        body(numbered("zzmj/sparrow/gang_cardsprite_up", view), side ? 52 : 40, side ? 40 : 56, Body::FaceUp, 0, side ? 6 : 8);
        body(numbered("zzmj/sparrow/gang_backcard_up", view), side ? 52 : 40, side ? 40 : 56, Body::Back, 0, 0);
        body(numbered("zzmj/sparrow/hu_card", view), side ? 48 : 52, side ? 40 : 76, Body::FaceUp, 0, side ? 6 : 10);
    }
    faceSheet("zzmj/sparrow/hu_cardnum-1.png", 56, 76);
    faceSheet("zzmj/sparrow/hu_cardnum-0.png", 36, 44);
    faceSheet("zzmj/sparrow/hu_cardnum-2.png", 36, 44);
    // Listening hands lie face down.
    body("zzmj/sparrow/listen_backcard-1.png", 58, 80, Body::Back, 0, 0);
    body("zzmj/sparrow/listen_backcard-3.png", 30, 42, Body::Back, 0, 0);
    body("zzmj/sparrow/listen_backcard-0.png", 40, 30, Body::Back, 0, 0);
    body("zzmj/sparrow/listen_backcard-2.png", 40, 30, Body::Back, 0, 0);
    // The enlarged last discard.
    body("zzmj/sparrow/card_out.png", 80, 110, Body::FaceUp, 0, 10);
    faceSheet("zzmj/sparrow/card_out_num.png", 64, 80);
    picture("zzmj/sparrow/card_out_bg.png", 130, 160, [](cairo_t* cr) {
        panel(cr, 0, 0, 130, 160, 18, hex(0x0E3B28), kGold, 3);
    });
}

// ---- the table ----

const char* const kNormalPressed[3] = {"normal", "pressed", nullptr};
const char* const kNormalPressedDisable[3] = {"normal", "pressed", "disable"};

void roundButton(const std::string& base, const std::string& caption, Rgb fill)
{
    // Stops at 2 because the third entry of kNormalPressed is nullptr, which must not be appended
    // to a std::string. The base ends in an underscore, so "zzmj/sparrow/btn_peng_" gives
    // btn_peng_normal.png and btn_peng_pressed.png.
    for (int i = 0; i < 2; ++i) {
        picture(base + kNormalPressed[i] + ".png", 110, 110, [&](cairo_t* cr) {
            // The pressed picture differs by its darker fill, and the caption's outline is derived
            // from that fill, so it darkens too.
            const Rgb f = i == 0 ? fill : darker(fill);
            // Radius 52 plus half of the 4 pixel border reaches 54 from the centre at 55, one
            // pixel short of the picture's edge. A wider border or a larger radius would be cut
            // off.
            cairo_arc(cr, 55, 55, 52, 0, 2 * M_PI);
            colour(cr, f);
            cairo_fill_preserve(cr);
            colour(cr, kGold);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            outlined(cr, caption, 50, kWhite, darker(f, 0.4), 55, 56);
        });
    }
}

void drawButtons()
{
    roundButton("zzmj/sparrow/btn_peng_", "碰", hex(0x2F80C8));
    roundButton("zzmj/sparrow/btn_gang_", "杠", hex(0x8E44AD));
    roundButton("zzmj/sparrow/btn_chi_", "吃", hex(0x3FA34D));
    roundButton("zzmj/sparrow/btn_hu_", "胡", hex(0xD0231F));
    roundButton("zzmj/sparrow/btn_cancal_", "过", hex(0x7A7F86));
    picture("zzmj/sparrow/button_bg.png", 900, 120, [](cairo_t* cr) { panel(cr, 0, 0, 900, 120, 30, hex(0x000000), hex(0x000000), 1); });
    button("zzmj/sparrow/btn_trustee_", "托管", hex(0x2F80C8), 96, 48, 22, kNormalPressed);
    button("zzmj/sparrow/btn_cancel_trust_", "取消托管", hex(0xF08A24), 220, 72, 30, kNormalPressed);
    button("zzmj/button/btn_ready_", "准备", hex(0x3FA34D), 190, 76, 32, kNormalPressed);
    button("zzmj/button/btn_menu_", "菜单", hex(0x2F80C8), 80, 48, 22, kNormalPressed);
    button("zzmj/button/btn_set_", "设置", hex(0x2F80C8), 80, 48, 22, kNormalPressedDisable);
    button("zzmj/button/btn_talk_", "聊天", hex(0x2F80C8), 80, 48, 22, kNormalPressedDisable);
}

void drawTable()
{
    jpeg("zzmj/bg/mj_table.jpg", 1280, 800, [](cairo_t* cr) {
        // The paint covers the whole picture before anything else is drawn, because a JPEG has no
        // transparency to leave behind.
        colour(cr, hex(0x145C46));
        cairo_paint(cr);
        roundRect(cr, 250, 210, 780, 390, 60);
        colour(cr, hex(0x18684F));
        cairo_fill(cr);
    });

    picture("zzmj/sparrow/mjz_logo.png", 220, 60, [](cairo_t* cr) {
        text(cr, "花水麻将", kChinese, 40, hex(0x1D7A5C), 110, 30);
    });
    picture("zzmj/sparrow/clockBack.png", 150, 150, [](cairo_t* cr) {
        // The slots below are listed as x, y, width, height in the order top, right, bottom, left.
        // All four keep 8 pixels from the picture's edge: the right one ends at 128 + 14 = 142 of
        // 150.
        panel(cr, 0, 0, 150, 150, 24, hex(0x0E3B28), hex(0x6FC59A), 3);
        // The four light slots, dim until the table lights the one to play.
        const double at[4][4] = {{30, 8, 90, 14}, {128, 30, 14, 90}, {30, 128, 90, 14}, {8, 30, 14, 90}};
        for (const auto& slot : at) {
            roundRect(cr, slot[0], slot[1], slot[2], slot[3], 6);
            colour(cr, hex(0x1F5A40));
            cairo_fill(cr);
        }
    });
    // Width and height of each light, equal to those of the slot with the same index in
    // clockBack.png, so a lit picture covers its slot exactly. If a slot is resized there, its
    // entry here must follow.
    const int lightSize[4][2] = {{90, 14}, {14, 90}, {90, 14}, {14, 90}};
    for (int i = 0; i < 4; ++i) {
        picture("zzmj/sparrow/direction_" + std::to_string(i) + ".png", lightSize[i][0], lightSize[i][1], [&](cairo_t* cr) {
            panel(cr, 0, 0, lightSize[i][0], lightSize[i][1], 6, kGold, hex(0xFFF1B0), 1);
        });
        badge("zzmj/sparrow/listen_flag_" + std::to_string(i) + ".png", "听", 44, 44, hex(0xE9762B), 26);
    }
    digits("zzmj/fonts/clock_num.png", 22, 30, kGold, 28);
    picture("zzmj/sparrow/gold_bg_other.png", 150, 44, [](cairo_t* cr) {
        panel(cr, 0, 0, 150, 44, 20, hex(0x0B2E20), hex(0x3E8F6A), 2);
    });
    picture("zzmj/sparrow/time_bg.png", 110, 40, [](cairo_t* cr) { panel(cr, 0, 0, 110, 40, 16, hex(0x0B2E20), hex(0x3E8F6A), 2); });
    picture("zzmj/bg/score_bg.png", 400, 60, [](cairo_t* cr) { panel(cr, 0, 0, 400, 60, 20, hex(0x0B2E20), hex(0x3E8F6A), 2); });
    badge("zzmj/sparrow/wait_tip.png", "等待其他玩家…", 300, 56, hex(0x0B2E20), 26, hex(0xFFE9A8));
    picture("zzmj/sparrow/head_bg.png", 100, 100, [](cairo_t* cr) { panel(cr, 0, 0, 100, 100, 16, hex(0x123D2C), kGold, 3); });
    badge("zzmj/sparrow/state_off_line.png", "离线", 90, 90, kGrey, 28);
    badge("zzmj/sparrow/end_banker.png", "庄", 40, 40, hex(0xD0231F), 24);
    // The red-dragon-wild game marks its wild tiles in the hand with this corner badge.
    badge("zzmj/sparrow/laizi.png", "赖", 32, 32, hex(0xD0231F), 20, kGold);
    badge("zzmj/sparrow/ready_icon.png", "准备", 80, 40, hex(0x3FA34D), 22);
    badge("zzmj/sparrow/game_start.png", "开始游戏", 320, 90, hex(0xD0231F), 48, kGold);
    badge("zzmj/sparrow/genzhuang.png", "跟庄", 260, 90, hex(0xE9762B), 52);
}

// A frame sheet: its picture holds the frames side by side, its plist names each frame's
// rectangle, so that the table cuts its effect animations from one file.
struct SheetFrame {
    // Used twice: as the file name of the frame's own picture and, as it stands, as the key in the
    // sheet's plist. It therefore includes ".png" and must hold no characters that XML would need
    // escaped.
    std::string name;
    int w, h;
    // Draws the frame with its own top left corner at (0, 0), because the same function fills both
    // the single picture and the frame's place in the sheet. It is called more than once and long
    // after it was made, so it must own what it captures.
    std::function<void(cairo_t*)> draw;
};

// Places the frames from left to right, top aligned and without gaps. The x position is added up
// once for the picture and once for the plist; both loops must advance in the same way, or the
// rectangles would point at the wrong pixels.
void frameSheet(const std::string& folder, const std::string& sheet, const std::vector<SheetFrame>& frames)
{
    int width = 0;
    int height = 0;
    for (const SheetFrame& f : frames) {
        // The sheet is as wide as all frames together and as tall as the tallest. For the
        // operation captions that is 5 * 140 + 170 = 870 by 170.
        width += f.w;
        height = std::max(height, f.h);
    }
    picture(folder + sheet + ".png", width, height, [&](cairo_t* cr) {
        double x = 0;
        for (const SheetFrame& f : frames) {
            // Each frame is clipped to its own rectangle, then the origin moves to its corner. The
            // clip is set first because its rectangle is in the sheet's coordinates. The restore
            // undoes both, along with any scaling done by the frame; without it the next clip
            // would intersect this one and leave nothing to draw on.
            cairo_save(cr);
            cairo_rectangle(cr, x, 0, f.w, f.h);
            cairo_clip(cr);
            cairo_translate(cr, x, 0);
            f.draw(cr);
            cairo_restore(cr);
            x += f.w;
        }
    });
    // From here on `text` is the plist's content and hides the drawing function of the same name.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                       "    <key>frames</key>\n    <dict>\n";
    int x = 0;
    for (const SheetFrame& f : frames) {
        // The frames are stored whole and unturned, so the source size equals the frame's size and
        // the offset is zero. The second operation caption, for example, gets the rectangle
        // {{140,0},{140,140}}.
        const std::string size = "{" + std::to_string(f.w) + "," + std::to_string(f.h) + "}";
        text += "        <key>" + f.name + "</key>\n        <dict>\n            <key>frame</key><string>{{" +
                std::to_string(x) + ",0}," + size + "}</string>\n            <key>offset</key><string>{0,0}</string>\n"
                "            <key>rotated</key><false/>\n            <key>sourceSize</key><string>" + size +
                "</string>\n        </dict>\n";
        x += f.w;
    }
    // The picture is named without its folder, since it is written next to the plist. The size
    // must be the one the picture was made with, so both use the same width and height.
    text += "    </dict>\n    <key>metadata</key>\n    <dict>\n        <key>format</key><integer>2</integer>\n"
            "        <key>textureFileName</key><string>" + sheet + ".png</string>\n        <key>size</key><string>{" +
            std::to_string(width) + "," + std::to_string(height) + "}</string>\n    </dict>\n</dict>\n</plist>\n";
    // Binary mode keeps the line ends as written on platforms that would otherwise translate them.
    std::FILE* out = std::fopen(resourcePath(folder + sheet + ".plist").c_str(), "wb");
    if (out != nullptr) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
}

// The operation effects: the five captions with their backing in one sheet, and the self-drawn
// win's seven frames, the caption swelling out of a flash, in a sheet of each kind. Every frame
// is also a picture of its own, which the red-dragon-wild table loads.
void drawEffectSheets()
{
    static const char* const effects[5][2] = {{"chi", "吃"}, {"peng", "碰"}, {"gang", "杠"}, {"ting", "听"}, {"hu", "胡"}};
    std::vector<SheetFrame> block;
    for (const auto& e : effects) {
        // The caption is copied into a string that the frame's function then captures by value,
        // because the function runs after this loop has ended.
        const std::string caption = e[1];
        block.push_back({std::string("BlockOther_") + e[0] + ".png", 140, 140,
                         [caption](cairo_t* cr) { outlined(cr, caption, 96, kGold, hex(0x7A1010), 70, 72); }});
    }
    // The backing disc is the last and largest frame. It starts at x = 700 in the sheet and sets
    // the sheet's height of 170; the captions, 140 high, leave the bottom 30 rows under them
    // empty.
    block.push_back({"BlockOther_back.png", 170, 170, [](cairo_t* cr) {
                         cairo_arc(cr, 85, 85, 80, 0, 2 * M_PI);
                         colour(cr, hex(0xD0231F), 0.8);
                         cairo_fill(cr);
                     }});
    for (const SheetFrame& f : block) {
        picture("zzmj/sparrow/" + f.name, f.w, f.h, f.draw);
    }
    frameSheet("zzmj/sparrow/", "BlockOtherImage", block);

    // The two kinds differ in their names alone: the drawing does not depend on `kind`, so 5 and 6
    // get the same pictures.
    for (int kind = 5; kind <= 6; ++kind) {
        std::vector<SheetFrame> frames;
        for (int f = 0; f < 7; ++f) {
            // The caption grows from 0.55 of its size to full size over frames 0 to 4: frame 2 has
            // 0.55 + 0.45 * 0.5 = 0.775. The division by 4.0 keeps the fraction, and the minimum
            // holds the size at 1 from frame 4 on.
            const double grow = 0.55 + 0.45 * std::min(1.0, f / 4.0);
            // The flash fades as the caption grows, with opacities 0.6, 0.45, 0.3 and 0.15, and is
            // gone from frame 4. The last three frames are therefore alike and hold the finished
            // caption.
            const double flash = f < 4 ? 0.15 * (4 - f) : 0;
            frames.push_back({"ani_special-" + std::to_string(kind) + "-" + std::to_string(f) + ".png", 260, 140,
                              [grow, flash](cairo_t* cr) {
                                  // The flash is drawn before the scaling, so it keeps its radius
                                  // of 68 in each frame and lies behind the caption.
                                  if (flash > 0) {
                                      cairo_arc(cr, 130, 70, 68, 0, 2 * M_PI);
                                      colour(cr, kGold, flash);
                                      cairo_fill(cr);
                                  }
                                  // Scales about the centre of the 260 x 140 frame: the centre
                                  // moves to the origin, the scale is applied, and the centre
                                  // moves back. A plain scale would let the caption grow out of
                                  // the top left corner.
                                  cairo_translate(cr, 130, 70);
                                  cairo_scale(cr, grow, grow);
                                  cairo_translate(cr, -130, -70);
                                  panel(cr, 4, 4, 252, 132, 30, hex(0xD0231F), kGold, 4);
                                  outlined(cr, "自摸", 80, kGold, hex(0x7A1010), 130, 72);
                              }});
        }
        for (const SheetFrame& f : frames) {
            picture("zzmj/sparrow/" + f.name, f.w, f.h, f.draw);
        }
        frameSheet("zzmj/sparrow/", "ani_special-" + std::to_string(kind), frames);
    }
}

void drawMarks()
{
    picture("zzmj/sparrow/out_card_tip.png", 30, 24, [](cairo_t* cr) {
        // A triangle pointing down, as y grows downwards in cairo.
        polygon(cr, {{2, 2}, {28, 2}, {15, 22}}, kGold);
    });
    picture("zzmj/sparrow/trustee_bg.png", 1280, 150, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 1280, 150);
        colour(cr, hex(0x000000), 0.55);
        cairo_fill(cr);
    });
    picture("zzmj/sparrow/trustee_girl.png", 120, 150, [](cairo_t* cr) {
        text(cr, "托管中", kChinese, 28, kGold, 60, 75);
    });
    // The voice indicator's three frames: a speaker with one, two and three waves.
    for (int frame = 0; frame < 3; ++frame) {
        picture("zzmj/chat/record_playing_" + std::to_string(frame) + ".png", 50, 45, [frame](cairo_t* cr) {
            panel(cr, 0, 0, 50, 45, 12, kWhite, kGrey, 2);
            polygon(cr, {{9, 17}, {15, 17}, {22, 10}, {22, 35}, {15, 28}, {9, 28}}, kInk);
            cairo_set_line_width(cr, 2.5);
            colour(cr, kJade);
            for (int wave = 0; wave <= frame; ++wave) {
                // Starts the arc on its own, as cairo_arc would otherwise join it by a line to a
                // current point if there were one.
                cairo_new_sub_path(cr);
                // The waves are arcs of radius 6, 12 and 18 around the speaker's mouth, each
                // spanning 0.9 radians above and below the horizontal. The widest reaches x = 40
                // and stays within the 50 pixel picture.
                cairo_arc(cr, 22, 22.5, 6.0 + 6.0 * wave, -0.9, 0.9);
                cairo_stroke(cr);
            }
        });
    }
    // main() does not call the effect sheets itself; they are made as part of the marks.
    drawEffectSheets();
}

// ---- the settlements and the table's dialogs ----

const Rgb kFelt = hex(0x0E3B2C);
const Rgb kFeltEdge = hex(0x3E8F6A);
const Rgb kScroll = hex(0xF3E3BE);
const Rgb kScrollEdge = hex(0xB08A4A);

// A dialog board: a dark felt card with a gold border and a header strip.
void board(const std::string& name, int w, int h, int header)
{
    picture(name, w, h, [=](cairo_t* cr) {
        panel(cr, 2, 2, w - 4, h - 4, 28, kFelt, kGold, 4);
        // A header of 0 gives a plain card with no strip, which is how the chat's background is
        // drawn.
        if (header > 0) {
            roundRect(cr, 14, 12, w - 28, header, 20);
            colour(cr, hex(0x155C43));
            cairo_fill(cr);
        }
    });
}

// A title caption: gold letters with a dark outline on a transparent ground.
void caption(const std::string& name, const std::string& s, int w, int h, double px, Rgb ink = kGold)
{
    picture(name, w, h, [=](cairo_t* cr) { outlined(cr, s, px, ink, hex(0x4A2A05), w / 2.0, h / 2.0); });
}

// Digits with a sign cell first ('/' in the atlas): "+" for winnings, "-" for losses.
void signedDigits(const std::string& name, const char* sign, Rgb ink)
{
    // Eleven cells of 28 pixels: the sign, then 0 to 9. In ASCII '/' stands directly before '0',
    // so a font that counts its cells from '/' finds the sign in cell 0 and the digit d in cell d
    // + 1; the 7 is centred at 28 * 8 + 14 = 238.
    picture(name, 28 * 11, 28, [=](cairo_t* cr) {
        text(cr, sign, kLatin, 26, ink, 14, 14);
        for (int d = 0; d < 10; ++d) {
            text(cr, std::to_string(d), kLatin, 26, ink, 28 * (d + 1) + 14, 14);
        }
    });
}

void drawSettlementArt()
{
    jpeg("zzmj/bg/game_end.jpg", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x0B3326));
        cairo_paint(cr);
        roundRect(cr, 30, 30, 1220, 740, 40);
        colour(cr, hex(0x114434));
        cairo_fill(cr);
    });
    picture("zzmj/bg/translucence_bg.png", 1200, 130, [](cairo_t* cr) {
        roundRect(cr, 0, 0, 1200, 130, 30);
        // Black with an opacity of 0.35 lets whatever lies behind the strip show through darkened,
        // which is why this is a PNG and not a JPEG like the background above.
        colour(cr, hex(0x000000), 0.35);
        cairo_fill(cr);
    });
    picture("zzmj/bg/game_end_cards_bg.png", 1150, 96, [](cairo_t* cr) { panel(cr, 1, 1, 1148, 94, 18, hex(0x1A5A45), kFeltEdge, 2); });
    caption("zzmj/sparrow/win.png", "胜 利", 300, 110, 80);
    caption("zzmj/sparrow/lose.png", "失 败", 300, 110, 80, hex(0x9FC3E6));
    caption("zzmj/sparrow/huangzhuang.png", "荒 庄", 300, 110, 80, hex(0xE6E6E6));
    caption("zzmj/sparrow/pingju.png", "平 局", 300, 110, 80, hex(0xE6E6E6));
    badge("zzmj/sparrow/liuju.png", "流局", 200, 70, hex(0x7A7F86), 40);
    picture("zzmj/sparrow/girl_win.png", 70, 70, [](cairo_t* cr) { outlined(cr, "胜", 52, kGold, kRed, 35, 35); });
    picture("zzmj/sparrow/girl_lose.png", 70, 70, [](cairo_t* cr) { outlined(cr, "负", 52, hex(0x9FC3E6), kFelt, 35, 35); });
    badge("zzmj/sparrow/hu.png", "胡", 56, 56, kRed, 34, kGold);
    badge("zzmj/sparrow/ming_gang.png", "明杠", 64, 26, hex(0x2F80C8), 18);
    badge("zzmj/sparrow/an_gang.png", "暗杠", 64, 26, hex(0x8E44AD), 18);
    // Drawn large: the panel shows it at a third of its size.
    badge("zzmj/sparrow/zimo.png", "自摸", 260, 86, hex(0xD0231F), 60, kGold);
    badge("zzmj/sparrow/jie_pao.png", "接炮", 78, 26, hex(0xE9762B), 18);
    badge("zzmj/sparrow/dian_pao.png", "点炮", 78, 26, hex(0x5B6770), 18);
    picture("zzmj/sparrow/headend_bg.png", 110, 110, [](cairo_t* cr) { panel(cr, 2, 2, 106, 106, 18, hex(0x123D2C), kGold, 4); });
    picture("zzmj/gameEnd/button_bg.png", 1000, 100, [](cairo_t* cr) {
        roundRect(cr, 0, 0, 1000, 100, 30);
        colour(cr, hex(0x000000), 0.4);
        cairo_fill(cr);
    });
    caption("zzmj/gameEnd/game_end_name.png", "总 结 算", 420, 90, 64);
    picture("zzmj/gameEnd/cards_bg.png", 270, 470, [](cairo_t* cr) {
        panel(cr, 2, 2, 266, 466, 22, hex(0x1A5A45), kFeltEdge, 3);
        roundRect(cr, 14, 120, 242, 2, 1);
        colour(cr, kFeltEdge);
        cairo_fill(cr);
    });
    badge("zzmj/gameEnd/game_end_winner.png", "大赢家", 96, 28, hex(0xD8452F), 20, kGold);
    badge("zzmj/gameEnd/game_end_max_pao.png", "最佳炮手", 110, 36, hex(0x5B6770), 20);
    button("zzmj/gameEnd/btn_exit_", "离开", hex(0xC8453A), 200, 72, 30, kNormalPressed);
    button("zzmj/button/btn_continue_", "继续", hex(0x3FA34D), 200, 72, 30, kNormalPressed);
    button("zzmj/button/btn_share_", "分享", hex(0x2F80C8), 200, 72, 30, kNormalPressed);
    digits("zzmj/fonts/account_time.png", 39, 54, kGold, 48);
    signedDigits("zzmj/fonts/end_num_win.png", "+", kGold);
    signedDigits("zzmj/fonts/end_num_lose.png", "-", hex(0x9FC3E6));
    // A coin turning: its face narrows and widens again over the eight frames.
    for (int frame = 0; frame < 8; ++frame) {
        picture("zzmj/gold/gold_frame_" + std::to_string(frame) + ".png", 40, 40, [frame](cairo_t* cr) {
            // The cosine gives the coin's apparent width: 1 in frame 0, about 0.71 in frame 2,
            // nearly 0 in frame 4, and back to 0.92 in frame 7. A frame 8 would equal frame 0, so
            // the eight frames loop. The floor of 0.15 keeps the edge-on coin about 5 pixels wide
            // instead of letting it vanish.
            const double width = std::max(0.15, std::fabs(std::cos(frame * M_PI / 8)));
            cairo_save(cr);
            cairo_translate(cr, 20, 20);
            cairo_scale(cr, width, 1);
            cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
            // The scaling is undone before the outline is stroked. The path keeps its squeezed
            // shape, but the pen is round again, so the border is 2 pixels wide all around;
            // stroked under the scale it would be thin at the sides.
            cairo_restore(cr);
            colour(cr, kGold);
            cairo_fill_preserve(cr);
            colour(cr, hex(0xB8860B));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
    }
}

void drawDialogArt()
{
    // Tall enough for four rows between the countdown and the buttons.
    board("zzmj/dismissTip/view_bg.png", 860, 640, 90);
    caption("zzmj/dismissTip/apply_dismiss.png", "申请解散房间", 380, 70, 44);
    button("zzmj/dismissTip/btn_confirm_", "同意", hex(0x3FA34D), 190, 72, 30, kNormalPressed);
    button("zzmj/dismissTip/btn_cancel_", "拒绝", hex(0xC8453A), 190, 72, 30, kNormalPressed);
    picture("zzmj/dismissTip/time_bg.png", 110, 64, [](cairo_t* cr) { panel(cr, 0, 0, 110, 64, 20, kScroll, kScrollEdge, 3); });
    board("zzmj/noDismissTip/view_bg.png", 800, 640, 100);
    caption("zzmj/noDismissTip/apply_noDismissTip.png", "解散失败", 300, 64, 40);
    button("zzmj/noDismissTip/btn_confirm_", "确定", hex(0x3FA34D), 180, 64, 28, kNormalPressed);

    board("zzmj/help/help_bg.png", 1000, 640, 80);
    button("zzmj/help/btn_exit_", "关闭", hex(0xC8453A), 80, 48, 22, kNormalPressedDisable);
    // The help's close button names its pressed picture apart.
    button("zzmj/help/btn_normal_", "关闭", darker(hex(0xC8453A)), 80, 48, 22, kNormalPressed);
    button("zzmj/help/btn_rule_", "规则", hex(0x2F80C8), 180, 60, 28, kNormalPressed);
    button("zzmj/help/btn_describe_", "说明", hex(0x2F80C8), 180, 60, 28, kNormalPressed);
    button("zzmj/help/btn_front_", "上一页", hex(0x3FA34D), 90, 60, 22, kNormalPressedDisable);
    button("zzmj/help/btn_next_", "下一页", hex(0x3FA34D), 90, 60, 22, kNormalPressedDisable);
    picture("zzmj/help/rule.png", 760, 440, [](cairo_t* cr) {
        panel(cr, 0, 0, 760, 440, 20, kScroll, kScrollEdge, 3);
        const char* const lines[] = {"麻将：万、条、筒与字牌", "可碰、可杠，不可吃", "四组加一对即可胡牌",
                                     "自摸三家付，点炮一家付", "荒庄或跟庄，下把计分翻倍"};
        // The count must match the number of strings above. The lines are 75 pixels apart, at 70,
        // 145, 220, 295 and 370, which fits the panel's height of 440; a sixth at 445 would not.
        for (int i = 0; i < 5; ++i) {
            text(cr, lines[i], kChinese, 30, kBlack, 380, 70 + 75 * i);
        }
    });
    // One row for each page: its heading and its single line of text. The row's index becomes the
    // number in the file name, barrier_0.png to barrier_2.png.
    const char* const pages[3][2] = {{"一、牌型", "四组顺子或刻子加一对将"},
                                     {"二、碰与杠", "明杠、暗杠与补杠各自计分"},
                                     {"三、结算", "胡牌者按番数向各家收分"}};
    for (int page = 0; page < 3; ++page) {
        picture("zzmj/help/barrier_" + std::to_string(page) + ".png", 760, 480, [&](cairo_t* cr) {
            panel(cr, 0, 0, 760, 480, 20, kScroll, kScrollEdge, 3);
            text(cr, pages[page][0], kChinese, 40, kRed, 380, 100);
            text(cr, pages[page][1], kChinese, 30, kBlack, 380, 240);
        });
    }

    picture("zzmj/leave/leave_bg.png", 700, 420, [](cairo_t* cr) {
        panel(cr, 2, 2, 696, 416, 28, kFelt, kGold, 4);
        text(cr, "牌局还在进行，是否离开？", kChinese, 34, kWhite, 350, 170);
    });
    picture("zzmj/leave/confirm_bg.png", 600, 340, [](cairo_t* cr) {
        panel(cr, 2, 2, 596, 336, 26, kFelt, kGold, 4);
        text(cr, "确定要离开游戏吗？", kChinese, 34, kWhite, 300, 110);
    });
    button("zzmj/leave/btn_exit_", "离开", hex(0xC8453A), 200, 72, 30, kNormalPressedDisable);
    button("zzmj/leave/btn_continue_", "继续游戏", hex(0x3FA34D), 200, 72, 30, kNormalPressed);
    button("zzmj/leave/btn_cancle_", "取消", hex(0x7A7F86), 200, 72, 30, kNormalPressedDisable);
}
// ---- the room around the play: buttons, device images, chat, settings, waiting, replay ----

const char* const kNd[3] = {"n", "d", nullptr};

void drawRoomArt()
{
    button("zzmj/button/btn_weixin_", "邀请好友", hex(0x3FA34D), 200, 72, 28, kNormalPressed);
    button("zzmj/button/btn_sound_record_", "语音", hex(0x2F80C8), 80, 80, 24, kNormalPressed);
    button("zzmj/button/btn_dismiss_", "申请解散", hex(0xC8453A), 220, 72, 30, kNormalPressed);
    // The signal and the battery share the levels 1 to 3. There is no picture for a level 0.
    for (int level = 1; level <= 3; ++level) {
        picture("zzmj/sparrow/signal_" + std::to_string(level) + ".png", 40, 30, [level](cairo_t* cr) {
            for (int bar = 0; bar < 3; ++bar) {
                // The bars stand on a common foot at y = 28 and grow by 8 pixels: the tops are at
                // 22, 14 and 6 and the heights 6, 14 and 22. The top must rise by as much as the
                // height grows, or the feet would no longer line up.
                roundRect(cr, 4 + bar * 12, 22 - bar * 8, 8, 6 + bar * 8, 2);
                // The first `level` bars are white, and the rest stay visible in half-transparent
                // grey, so the full scale can be read at each level.
                colour(cr, bar < level ? kWhite : kGrey, bar < level ? 1 : 0.5);
                cairo_fill(cr);
            }
        });
        picture("zzmj/sparrow/battery_" + std::to_string(level) + ".png", 44, 22, [level](cairo_t* cr) {
            panel(cr, 1, 1, 38, 20, 4, hex(0x0B2E20), kWhite, 2);
            cairo_rectangle(cr, 39, 7, 4, 8);
            colour(cr, kWhite);
            cairo_fill(cr);
            // The charge fills a third of 32 pixels for each level, about 10.7, 21.3 and 32. The
            // 32.0 avoids an integer division that would cut off the fractions. At level 3 it ends
            // at x = 36, inside the case that ends at 39.
            cairo_rectangle(cr, 4, 4, 32.0 * level / 3, 14);
            colour(cr, level == 1 ? kRed : hex(0x5CE07A));
            cairo_fill(cr);
        });
    }
    picture("zzmj/sparrow/record_time_bg.png", 200, 200, [](cairo_t* cr) {
        panel(cr, 0, 0, 200, 200, 30, kBoard, kBoardEdge, 3);
        roundRect(cr, 80, 40, 40, 70, 20);
        colour(cr, kWhite, 0.5);
        cairo_fill(cr);
    });
    // The nickname hangs from (98, 97); the ID and IP lines sit under it at the card's middle.
    picture("zzmj/sparrow/personal_info_bg.png", 200, 100, [](cairo_t* cr) { panel(cr, 0, 0, 200, 100, 16, kBoard, kBoardEdge, 3); });
}

void drawChatArt()
{
    board("zzmj/chat/bg_common.png", 760, 560, 0);
    closeButton("zzmj/chat/btn_close_", "n", "d");
    // This call passes two colours and so seven arguments. The caption() defined above takes six
    // at most, so the overload that comes in with ArtCanvas.h is chosen. The same holds for the
    // seven-argument calls in the settings and table list art.
    caption("zzmj/chat/chat_top.png", "聊天", 220, 64, 38, kGold, hex(0x5A3A0A));
    picture("zzmj/chat/chat_choose.png", 440, 76, [](cairo_t* cr) { panel(cr, 0, 0, 440, 76, 20, hex(0x16202A), kBoardEdge, 2); });
    chatPictures("zzmj/chat/");
    picture("zzmj/chat/chat_talkbg.png", 420, 60, [](cairo_t* cr) { panel(cr, 0, 0, 420, 60, 14, kWhite, hex(0x5B6770), 2); });
    picture("zzmj/chat/self_chat_pro.png", 90, 60, [](cairo_t* cr) { panel(cr, 0, 0, 90, 60, 16, kWhite, hex(0x5B6770), 3); });
}

void drawSettingsArt()
{
    // The settings' pictures go to commonresource/ and setting/, not to the zzmj/ folder where the
    // rest of the table's art is written.
    picture("commonresource/com_titlebg.png", 320, 70, [](cairo_t* cr) { panel(cr, 0, 0, 320, 70, 30, hex(0xB5651D), kGold, 3); });
    caption("setting/set_title.png", "设置", 200, 64, 42, kGold, hex(0x5A3A0A));
    caption("setting/backmusic.png", "音乐", 140, 50, 32, kWhite, hex(0x1A1A1A));
    caption("setting/audio.png", "音效", 140, 50, 32, kWhite, hex(0x1A1A1A));
    // The empty and the filled bar have the same size and corner radius, so one can lie exactly
    // over the other.
    picture("setting/set_progress_n.png", 320, 20, [](cairo_t* cr) { panel(cr, 0, 0, 320, 20, 10, hex(0x44515E), kBoardEdge, 2); });
    picture("setting/set_progress_d.png", 320, 20, [](cairo_t* cr) { panel(cr, 0, 0, 320, 20, 10, hex(0xF08A24), kGold, 2); });
    picture("setting/slider_ball.png", 40, 40, [](cairo_t* cr) {
        cairo_arc(cr, 20, 20, 17, 0, 2 * M_PI);
        colour(cr, kWhite);
        cairo_fill_preserve(cr);
        colour(cr, hex(0x5B6770));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
}

void drawWaitArt()
{
    picture("zzmj/wait/wait_bg.png", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x0B2E20), 0.85);
        // The paint is not quite opaque, so 15 percent of what lies behind the waiting screen
        // still shows.
        cairo_paint(cr);
        outlined(cr, "正在为您分配座位…", 44, kWhite, hex(0x0B2233), 640, 250);
    });
    button("zzmj/wait/exit_btn_", "离开", hex(0xC8453A), 170, 64, 28, kNd);
    for (int i = 0; i < 3; ++i) {
        picture("zzmj/wait/wait_animation_" + std::to_string(i) + ".png", 160, 60, [i](cairo_t* cr) {
            for (int dot = 0; dot < 3; ++dot) {
                // Each frame has the three dots at x = 30, 80 and 130 and singles out the one with
                // the frame's own number: larger, gold and opaque. Shown in turn, the frames move
                // the highlight from left to right.
                cairo_arc(cr, 30 + dot * 50, 30, dot == i ? 18 : 12, 0, 2 * M_PI);
                colour(cr, dot == i ? kGold : kWhite, dot == i ? 1 : 0.6);
                cairo_fill(cr);
            }
        });
    }
}

void drawReplayArt()
{
    replayBarPictures("zzmj/replay/");
}

void drawTableListArt()
{
    picture("zzmj/table/table_bg.png", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x145C46));
        cairo_paint(cr);
        cairo_rectangle(cr, 0, 0, 1280, 110);
        colour(cr, kBlack, 0.3);
        cairo_fill(cr);
        // The list's frame and its column heads.
        roundRect(cr, 20, 220, 1240, 370, 20);
        colour(cr, kBlack, 0.25);
        cairo_fill(cr);
        // Each column head is paired with its x position; all of them sit at y = 195, just above
        // the list's frame that starts at 220. They are part of the background, so moving a column
        // of the list means redrawing this picture.
        const std::pair<const char*, double> heads[] = {{"桌号", 200}, {"底分", 445}, {"人数", 700}, {"状态", 930}};
        for (const auto& [label, x] : heads) {
            text(cr, label, kChinese, 28, hex(0xCFE0F0), x, 195);
        }
        // Both mahjong tables list their rooms on this picture: it names neither game.
        outlined(cr, "麻将", 44, kGold, hex(0x0B2E20), 640, 55);
    });
    picture("zzmj/table/table_bg_staticinfo.png", 1000, 50, [](cairo_t* cr) { panel(cr, 0, 0, 1000, 50, 16, kBoard, kBoardEdge, 2); });
    button("zzmj/table/btn_back_", "返回", hex(0x2F80C8), 150, 64, 28, kNd);
    button("zzmj/table/btn_quick_enter_", "快速加入", hex(0x3FA34D), 200, 64, 28, kNd);
    button("zzmj/table/btn_newroom_", "创建房间", hex(0xF08A24), 200, 64, 28, kNd);
    button("zzmj/table/btn_enter_", "进入", hex(0x3FA34D), 130, 56, 26, kNd);
    digits("zzmj/table/table_number.png", 28, 33, kGold, 30);
    picture("zzmj/table/xiegang.png", 20, 33, [](cairo_t* cr) {
        cairo_set_line_width(cr, 4);
        colour(cr, kGold);
        cairo_move_to(cr, 16, 3);
        cairo_line_to(cr, 4, 30);
        cairo_stroke(cr);
    });
    picture("zzmj/table/lock.png", 40, 46, [](cairo_t* cr) {
        cairo_set_line_width(cr, 5);
        colour(cr, kGold);
        // With y growing downwards, the angles from pi to 2 pi run over the top, from (9, 18) to
        // (31, 18). The shackle's right leg continues from the arc's end, while the left one needs
        // a move first, since it belongs to the arc's start.
        cairo_arc(cr, 20, 18, 11, M_PI, 2 * M_PI);
        cairo_line_to(cr, 31, 22);
        cairo_move_to(cr, 9, 22);
        cairo_line_to(cr, 9, 18);
        cairo_stroke(cr);
        // The lock's body comes after the shackle and starts at y = 20, so it covers the ends of
        // the legs, which reach down to 22.
        panel(cr, 3, 20, 34, 24, 5, kGold, hex(0x8A5A00), 2);
    });
    // As tall as a row, the line at its foot: centred on a row it parts it from the next.
    picture("zzmj/table/line_fenge.png", 1200, 90, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 87, 1200, 2);
        colour(cr, hex(0x6FC59A), 0.6);
        cairo_fill(cr);
    });
    board("zzmj/table/inputpassword/bg.png", 640, 330, 90);
    caption("zzmj/table/inputpassword/label_newroom.png", "创建房间", 300, 64, 40, kGold, hex(0x5A3A0A));
    caption("zzmj/table/inputpassword/label_enterroom.png", "输入房间密码", 300, 64, 36, kGold, hex(0x5A3A0A));
    picture("zzmj/table/inputpassword/edit_password.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 10, kWhite, hex(0x5B6770), 2); });
    button("zzmj/table/inputpassword/btn_cancel_", "取消", hex(0xC8453A), 190, 72, 30, kNd);
    button("zzmj/table/inputpassword/btn_enter_", "进入", hex(0x3FA34D), 190, 72, 30, kNd);
    button("zzmj/table/inputpassword/btn_new_", "创建", hex(0x3FA34D), 190, 72, 30, kNd);
}

} // namespace

int main(int argc, char** argv)
{
    // The groups are drawn one after another inside the callback, and the result of runArtTool
    // becomes the exit status. A new group of pictures has to be called from here, or from a group
    // that is, to be written at all.
    return art::runArtTool(argc, argv, [] {
        drawTiles();
        drawButtons();
        drawTable();
        drawMarks();
        drawSettlementArt();
        drawDialogArt();
        drawRoomArt();
        drawChatArt();
        drawSettingsArt();
        drawWaitArt();
        drawReplayArt();
        drawTableListArt();
    });
}
