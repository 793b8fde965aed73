// Draws the Dou Dizhu table's art: the 54 card faces, the back and the card overlays, the buttons
// with their captions, the icons, digit strips and effect frames, as small flat PNG files under
// the given resources folder; and the same decks, faces and clock for the Pao De Kuai and Zha Jin
// Hua tables. The Pao De Kuai table runs at 854 x 480, so its cards, buttons and icons are the
// Dou Dizhu pictures drawn smaller into "zmz/"; digit strips and effect sheets keep the cell sizes
// the tables cut them by. Run by scripts/draw-art; the output is committed.

#include "engine/platform/Image.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "scripts/art/ArtCanvas.h"

namespace {

using namespace art;

// The poker table the pictures go to ("ddz" or "zmz"); the canvas's scale says how much smaller
// than drawn they are saved.
std::string g_folder = "ddz";

// The folder is read at each call, so one drawing function fills "ddz/" or "zmz/" depending on
// what `main` has set: at("lord/bg.jpg") is "ddz/lord/bg.jpg" in the first pass. Paths written out
// in full, such as "wrzjh/...", do not follow it.
std::string at(const std::string& name) { return g_folder + "/" + name; }


// ---- cards: 136 x 190, the index in the top-left 46 x 69 so that it reads in a played row ----

const int kCardW = 136;
// Drawings use this size in their coordinates even when the file is smaller: with the scale `main`
// sets for the second pass, 136 x 190 is saved as 116 x 155.
const int kCardH = 190;

// Suits are numbered diamond, club, heart, spade from 0, the same order as the file names in
// `drawFace`; the even ones are red. There is no glyph for 4, so flower cards must not come here.
void suitShape(cairo_t* cr, int suit, double cx, double cy, double size)
{
    static const char* const glyphs[] = {"\u2666", "\u2663", "\u2665", "\u2660"};
    // `text` centres the ink, so the four shapes share one centre although their glyphs differ in
    // size.
    text(cr, glyphs[suit], "DejaVu Sans", size, suit == 0 || suit == 2 ? kRed : kBlack, cx, cy);
}

// The first step of each face and joker. The corners outside the rounded outline stay transparent.
void cardBase(cairo_t* cr)
{
    panel(cr, 0, 0, kCardW, kCardH, 10, kWhite, hex(0x9AA3AD), 2);
}

// `suit` 4: the Zha Jin Hua deck's flower cards, in gold.
void drawFace(const std::string& folder, int suit, int value)
{
    static const char* const suits[] = {"diamond", "club", "heart", "spade", "flower"};
    static const char* const ranks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // drawFace(folder, 0, 1) writes "diamond_1.png". `value` runs from 1 to 13 and indexes `ranks`
    // directly, which is why that table begins with an empty entry.
    const std::string name = folder + suits[suit] + "_" + std::to_string(value) + ".png";
    // The flower suit takes its own path and returns: `suitShape` knows four suits only. These
    // cards have no framed picture for J, Q and K and no second index in the lower corner.
    if (suit == 4) {
        picture(name, kCardW, kCardH, [&](cairo_t* cr) {
            cardBase(cr);
            const Rgb ink = hex(0xB7791F);
            text(cr, ranks[value], value == 10 ? "DejaVu Sans Condensed Bold" : kLatin, value == 10 ? 30 : 36, ink, 23, 24);
            text(cr, "\u2740", "DejaVu Sans", 28, ink, 23, 56);
            text(cr, "\u2740", "DejaVu Sans", 64, ink, 84, 116);
        });
        return;
    }
    picture(name, kCardW, kCardH, [&](cairo_t* cr) {
        cardBase(cr);
        const Rgb ink = suit == 0 || suit == 2 ? kRed : kBlack;
        // The two characters of "10" get a condensed font and a smaller size, so that they fit the
        // same narrow column as a single character.
        const bool ten = value == 10;
        text(cr, ranks[value], ten ? "DejaVu Sans Condensed Bold" : kLatin, ten ? 30 : 36, ink, 23, 24);
        suitShape(cr, suit, 23, 56, 28);
        // J, Q and K show a framed letter with a small suit below it. The other values show one
        // large suit mark, whatever their number; the index tells them apart.
        if (value >= 11) {
            panel(cr, 44, 40, 80, 136, 6, hex(suit == 0 || suit == 2 ? 0xFBE3E1 : 0xE4E9F0), ink, 2);
            text(cr, ranks[value], "DejaVu Serif Bold", 56, ink, 84, 92);
            suitShape(cr, suit, 84, 146, 30);
        } else {
            suitShape(cr, suit, 84, 116, 64);
        }
        // The corner again, upside down, for the hand's last card.
        cairo_save(cr);
        // Moves the origin to the bottom right corner and turns by half a circle, so the corner
        // can be drawn with top-left coordinates: the rank at (16, 17) lands at (120, 173), upside
        // down.
        cairo_translate(cr, kCardW, kCardH);
        cairo_rotate(cr, M_PI);
        text(cr, ranks[value], ten ? "DejaVu Sans Condensed Bold" : kLatin, ten ? 20 : 24, ink, 16, 17);
        suitShape(cr, suit, 16, 38, 18);
        // Ends the turn, so nothing drawn afterwards on this context is upside down.
        cairo_restore(cr);
    });
}

// `big`: the big joker; `flower`: the Zha Jin Hua deck's flower joker.
void drawJoker(const std::string& name, bool big, bool flower = false)
{
    picture(name, kCardW, kCardH, [&](cairo_t* cr) {
        cardBase(cr);
        // `big` picks the ink and the lower-row caption; `flower` overrides the caption and warms
        // the panel but keeps the ink of `big`. The flower joker is drawn with `big` false, so it
        // is black on a warm panel.
        const Rgb ink = big ? kRed : kBlack;
        const char* letters[] = {"J", "O", "K", "E", "R"};
        for (int i = 0; i < 5; ++i) {
            // Spells the word downwards in the index column, the letters centred at heights 16,
            // 35, 54, 73 and 92.
            text(cr, letters[i], kLatin, 17, ink, 19, 16 + 19.0 * i);
        }
        panel(cr, 44, 40, 80, 136, 6, big || flower ? hex(0xFDE7C8) : hex(0xE4E9F0), ink, 2);
        text(cr, flower ? "花" : big ? "大" : "小", kChinese, 44, ink, 84, 80);
        text(cr, "王", kChinese, 44, ink, 84, 130);
    });
}

// A blue panel with a lattice of small diamonds and a thin white frame. The diamonds are collected
// as one path and filled together after the loops.
void drawBack(const std::string& name)
{
    picture(name, kCardW, kCardH, [](cairo_t* cr) {
        panel(cr, 0, 0, kCardW, kCardH, 10, hex(0x1F5FA8), kWhite, 4);
        colour(cr, hex(0x3C7CC8));
        for (int y = 18; y < kCardH - 10; y += 20) {
            // Odd rows start half a step further right: y = 18 gives 18 / 20 = 0 and x from 18, y
            // = 38 gives 1 and x from 28.
            for (int x = 18 + (y / 20 % 2) * 10; x < kCardW - 10; x += 20) {
                cairo_move_to(cr, x, y - 6);
                cairo_line_to(cr, x + 6, y);
                cairo_line_to(cr, x, y + 6);
                cairo_line_to(cr, x - 6, y);
                cairo_close_path(cr);
            }
        }
        cairo_fill(cr);
        // This path follows the fill, which emptied the previous one; stroked first, the frame
        // would take the diamonds' outlines with it.
        roundRect(cr, 11, 11, kCardW - 22, kCardH - 22, 6);
        colour(cr, kWhite);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

// A deck in `folder`: the four suits, the jokers and the back (`flowers`: the flower cards too).
void drawDeck(const std::string& folder, bool flowers)
{
    // Thirteen values for each suit: 52 faces, or 65 with the flowers, then two jokers and the
    // back. `folder` must end in a slash, since names are simply appended to it.
    for (int suit = 0; suit < (flowers ? 5 : 4); ++suit) {
        for (int value = 1; value <= 13; ++value) {
            drawFace(folder, suit, value);
        }
    }
    drawJoker(folder + "small_joker.png", false);
    drawJoker(folder + "big_joker.png", true);
    drawBack(folder + "card_back.png");
}

void drawCards()
{
    drawDeck(at("lord/card/"), false);
    // `main` calls this twice. The "wrzjh/" paths do not depend on g_folder, so without this test
    // the second pass would overwrite the full-size deck with the smaller one.
    if (g_folder == "ddz") {
        drawDeck("wrzjh/card/", true);
        drawJoker("wrzjh/card/flower_joker.png", false, true);
        // The empty place of a card not yet dealt.
        picture("wrzjh/card/replacecard.png", kCardW, kCardH, [](cairo_t* cr) {
            roundRect(cr, 2, 2, kCardW - 4, kCardH - 4, 10);
            colour(cr, kWhite, 0.15);
            cairo_fill_preserve(cr);
            colour(cr, kWhite, 0.6);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
    }
    // A translucent veil with the outline of a card, so that laid over one it tints the face and
    // leaves the corners alone.
    picture(at("lord/card/card_selected.png"), kCardW, kCardH, [](cairo_t* cr) {
        roundRect(cr, 0, 0, kCardW, kCardH, 10);
        colour(cr, hex(0x2A4B8C), 0.38);
        cairo_fill(cr);
    });
    // Drawn at its own size of 44 x 44, but through `picture`, so in the second pass it shrinks by
    // the same factors as the cards.
    picture(at("lord/card/card_lord_flag.png"), 44, 44, [](cairo_t* cr) {
        panel(cr, 0, 0, 44, 44, 8, kGold, hex(0xA0521C), 2);
        text(cr, "地", kChinese, 26, hex(0x7A2E0E), 22, 22);
    });
}

// ---- buttons: normal, pressed (darker) and disabled (grey), with the caption ----


const char* const kNdDisable[3] = {"n", "d", "disable"};
// A null third entry makes `button` skip the disabled picture, so these bases give two files and
// the ones with kNdDisable three.
const char* const kNd[3] = {"n", "d", nullptr};

// Each call writes one file per state, named base + suffix + ".png": "lord/pass_btn_" gives
// "pass_btn_n.png", "pass_btn_d.png" and "pass_btn_disable.png". The sizes are those of the Dou
// Dizhu table; for "zmz" `main` sets the scale to 0.62 first, which turns 170 x 72 into 105 x 45.
void drawButtons()
{
    const Rgb green = hex(0x3FA34D);
    const Rgb orange = hex(0xF08A24);
    const Rgb blue = hex(0x2F80C8);
    const Rgb red = hex(0xC8453A);
    button(at("lord/pass_btn_"), "不出", blue, 170, 72, 30, kNdDisable);
    button(at("lord/reselect_btn_"), "重选", blue, 170, 72, 30, kNdDisable);
    button(at("lord/prompt_btn_"), "提示", green, 170, 72, 30, kNdDisable);
    button(at("lord/takeout_btn_"), "出牌", orange, 170, 72, 30, kNdDisable);
    button(at("lord/no_big_btn_"), "要不起", blue, 170, 72, 30, kNd);
    for (int score = 1; score <= 3; ++score) {
        // The score stands in the middle of the name: "call_1_btn_n.png" for the first.
        button(at("lord/call_") + std::to_string(score) + "_btn_", std::to_string(score) + "分", orange, 170, 72, 30, kNdDisable);
    }
    button(at("lord/nocall_btn_"), "不叫", blue, 170, 72, 30, kNdDisable);
    button(at("lord/add_"), "加倍", orange, 170, 72, 30, kNd);
    button(at("lord/noadd_"), "不加倍", blue, 170, 72, 30, kNd);
    button(at("lord/btn_ready_"), "准备", green, 190, 76, 32, kNd);
    button(at("lord/cancel_trust_btn_"), "取消托管", orange, 220, 72, 30, kNd);
    button(at("lord/weichat_"), "邀请好友", green, 200, 72, 28, kNd);
    button(at("lord/setting_btn_"), "设置", blue, 80, 50, 22, kNd);
    button(at("lord/leave_btn_"), "离开", red, 80, 50, 22, kNd);
    button(at("lord/talk_btn_"), "聊天", blue, 80, 56, 22, kNd);
    // These two buttons use longer state names than the rest; the suffix is part of the file name,
    // so it has to match what is loaded.
    const char* const dismiss[3] = {"normal", "pressed", nullptr};
    button(at("lord/btn_dismiss_"), "解散房间", red, 180, 64, 26, dismiss);
    button(at("button/btn_sound_record_"), "语音", blue, 80, 80, 24, dismiss);
    for (int i = 0; i < 2; ++i) {
        // State 0 is the lighter one; the number takes the place of the usual "n" and "d".
        picture(at("lord/setBtn_") + std::to_string(i) + ".png", 64, 64, [i](cairo_t* cr) {
            panel(cr, 0, 0, 64, 64, 14, i == 0 ? hex(0x335A7E) : hex(0x24425E), hex(0x9FC3E6), 3);
            // Three bars: the menu sign (the table turns it half round).
            colour(cr, kWhite);
            // The bars start at heights 18, 30 and 42 and are filled as one path after the loop.
            for (int bar = 0; bar < 3; ++bar) {
                cairo_rectangle(cr, 16, 18 + bar * 12, 32, 5);
            }
            cairo_fill(cr);
        });
    }
}

// ---- icons, bars and marks ----



void drawIcons()
{
    // The speech badges share these two colours: dark ink on a cream ground.
    const Rgb speech = hex(0xFFF4D6);
    const Rgb speechInk = hex(0x8A3B12);
    for (int score = 1; score <= 3; ++score) {
        // A pad of 30 makes the file 140 x 56, with the badge in the right 110 pixels. Badges that
        // pass no pad fill their whole picture.
        badge(at("lord/score_") + std::to_string(score) + "_icon.png", std::to_string(score) + "分", 110, 56, speech, 30, speechInk, 30);
    }
    badge(at("lord/pass_icon.png"), "不出", 110, 56, speech, 30, speechInk, 30);
    badge(at("lord/nocall_icon.png"), "不叫", 110, 56, speech, 30, speechInk, 30);
    badge(at("lord/ready_icon.png"), "准备", 96, 48, hex(0x3FA34D), 26);
    badge(at("lord/add_muti_icon.png"), "加倍", 72, 40, hex(0xD8452F), 22);
    badge(at("lord/no_big_prompt.png"), "没有牌大过上家", 380, 58, hex(0x23303C), 28);
    badge(at("lord/not_right_takeout.png"), "您选择的牌不符合规则", 420, 58, hex(0x23303C), 28);
    badge(at("lord/game_start.png"), "游戏开始", 320, 110, hex(0xE9762B), 56);
    badge(at("lord/lord_icon.png"), "地主", 54, 30, hex(0xD8452F), 18);
    badge(at("lord/farmer_icon.png"), "农民", 54, 30, hex(0x3FA34D), 18);
    badge(at("lord/state_off_line.png"), "离线", 100, 100, hex(0x555B61), 32);
    badge(at("lord/jushu.png"), "局数", 80, 34, hex(0x23303C), 24);
    badge(at("lord/score_icon.png"), "底", 40, 40, hex(0x2F80C8), 24);
    badge(at("lord/multi_icon.png"), "倍", 40, 40, hex(0xD8452F), 24);
    // One badge for each number from 0 to 3, the number being part of the file name.
    for (int n = 0; n <= 3; ++n) {
        badge(at("lord/leave_card_num_alert_") + std::to_string(n) + ".png", std::to_string(n), 34, 34, hex(0xD8452F), 24);
    }
    // `digits` suspends the scale, so this strip is 110 x 14 in both passes, while the badges
    // around it shrink to 0.7 in the second.
    digits(at("lord/alarm_num.png"), 11, 14, kBlack, 14);
    if (g_folder == "ddz") {
        // The clock cuts its digits at 20 x 31.
        digits("wrzjh/alarm_num.png", 20, 31, kBlack, 28);
    }
    digits(at("lord/score_num.png"), 18, 19, kGold, 19);
    digits(at("lord/leave_card_num.png"), 13, 16, kWhite, 16);

    // The same clock goes to the Zha Jin Hua folder, but in the first pass alone, while the scale
    // is still 1.
    std::vector<std::string> clocks{at("lord/alarm_btn.png")};
    if (g_folder == "ddz") {
        clocks.push_back("wrzjh/alarm_btn.png");
    }
    for (const std::string& clock : clocks) {
        picture(clock, 64, 72, [](cairo_t* cr) {
            colour(cr, hex(0x8A3B12));
            // The brown disc reaches from 10 to 70 and the cream one on top leaves a ring 6 wide.
            // The centre lies below the middle of the picture to make room for the knob, which
            // ends where the disc begins.
            cairo_arc(cr, 32, 40, 30, 0, 2 * M_PI);
            cairo_fill(cr);
            colour(cr, hex(0xFFF4D6));
            cairo_arc(cr, 32, 40, 24, 0, 2 * M_PI);
            cairo_fill(cr);
            colour(cr, hex(0x8A3B12));
            cairo_rectangle(cr, 26, 2, 12, 8);
            cairo_fill(cr);
        });
    }
    if (g_folder == "ddz") {
        // The Zha Jin Hua table's pot: a plate the stakes lie on.
        picture("wrzjh/pot.png", 240, 80, [](cairo_t* cr) {
            panel(cr, 0, 0, 240, 80, 40, hex(0x0F3B2A), kGold, 3);
            text(cr, "底池", kChinese, 22, kGold, 120, 22);
        });
    }
    for (const char* name : {"figure_bg", "figure_bg_lord", "figure_bg_nobody"}) {
        // Held as a std::string so that the comparisons below test the text; on the plain pointers
        // they would compare addresses.
        const std::string file = name;
        // Gold for the lord's frame, light blue for the ordinary one and grey for the empty place,
        // which also gets a caption.
        const Rgb edge = file == "figure_bg_lord" ? kGold : file == "figure_bg" ? hex(0x9FC3E6) : hex(0x5B6770);
        picture(at("lord/") + file + ".png", 106, 106, [edge, file](cairo_t* cr) {
            panel(cr, 0, 0, 106, 106, 16, hex(0x1D3A52), edge, 5);
            if (file == "figure_bg_nobody") {
                text(cr, "空位", kChinese, 26, hex(0x8FA2B0), 53, 53);
            }
        });
    }
    if (g_folder == "zmz") {
        // the plate under the own seat's score
        picture(at("lord/gold_bg_other.png"), 110, 30, [](cairo_t* cr) { panel(cr, 0, 0, 110, 30, 15, hex(0x102A3C), kGold, 2); });
    }
    picture(at("lord/figure_trust.png"), 90, 90, [](cairo_t* cr) {
        panel(cr, 0, 0, 90, 90, 16, hex(0x4D5D6B), hex(0xBFD0DC), 3);
        colour(cr, hex(0xBFD0DC));
        // A simple head: a light box with two dark eyes, above the caption.
        cairo_rectangle(cr, 24, 22, 42, 32);
        cairo_fill(cr);
        colour(cr, hex(0x4D5D6B));
        cairo_arc(cr, 36, 38, 5, 0, 2 * M_PI);
        // Cairo joins the second circle to the first with a line. Both start at the same height,
        // so that line and the closing one cover each other and enclose nothing, and two separate
        // dots are filled.
        cairo_arc(cr, 54, 38, 5, 0, 2 * M_PI);
        cairo_fill(cr);
        text(cr, "托管", kChinese, 20, kWhite, 45, 72);
    });
    // shared by every table: drawn once
    if (g_folder == "ddz") {
        picture("head_border.png", 150, 150, [](cairo_t* cr) {
            roundRect(cr, 3, 3, 144, 144, 24);
            colour(cr, hex(0xE0C58A));
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        });
        picture("zzmj/gameEnd/crown.png", 60, 40, [](cairo_t* cr) {
            // Three peaks at 8, 30 and 52 and two dips between them, symmetric about the middle of
            // the 60-wide picture.
            polygon(cr, {{4, 36}, {8, 8}, {20, 22}, {30, 4}, {40, 22}, {52, 8}, {56, 36}}, kGold);
        });
    }
    for (int i = 0; i < 3; ++i) {
        picture(at("chat/record_playing_") + std::to_string(i) + ".png", 50, 45, [i](cairo_t* cr) {
            panel(cr, 0, 0, 50, 45, 12, kWhite, hex(0x2F80C8), 2);
            colour(cr, hex(0x2F80C8));
            cairo_set_line_width(cr, 3);
            // Picture `i` has i + 1 waves, with radii of 6, 14 and 22, so showing the three in
            // turn makes the sound spread. Each arc is stroked on its own; in one path cairo would
            // connect them with lines.
            for (int arc = 0; arc <= i; ++arc) {
                cairo_arc(cr, 14, 22, 6.0 + arc * 8, -0.8, 0.8);
                cairo_stroke(cr);
            }
        });
    }
    // The default faces: 0 a man's, 50 a woman's (long hair, warmer ground).
    {
        const std::string game = g_folder;
        for (int face : {0, 50}) {
            const bool woman = face == 50;
            picture(game + "/genggaitouxiang/head/" + std::to_string(face) + ".png", 90, 90, [woman](cairo_t* cr) {
                panel(cr, 0, 0, 90, 90, 14, hex(woman ? 0xD9A1B5 : 0x7FA7C9), hex(woman ? 0x7A3550 : 0x35597A), 3);
                // The hair comes before the head, which covers its middle. The half circle and the
                // box below it are both 48 wide and meet at height 38, so they read as one shape.
                if (woman) {
                    colour(cr, hex(0x4A2A1E));
                    cairo_arc(cr, 45, 38, 24, M_PI, 2 * M_PI);
                    cairo_rectangle(cr, 21, 38, 48, 26);
                    cairo_fill(cr);
                }
                colour(cr, hex(0xF3DCC2));
                cairo_arc(cr, 45, 36, 18, 0, 2 * M_PI);
                cairo_fill(cr);
                // Shoulders: the upper half of a circle centred at 92, just below the picture's
                // edge, so they rise to 58 and are cut off at the bottom.
                cairo_arc(cr, 45, 92, 34, M_PI, 2 * M_PI);
                cairo_fill(cr);
            });
        }
    }

    // Bars of the table.
    picture(at("lord/score_bg.png"), 1280, 110, [](cairo_t* cr) {
        colour(cr, hex(0x102A3C), 0.85);
        cairo_rectangle(cr, 0, 0, 1280, 110);
        cairo_fill(cr);
        colour(cr, kGold, 0.8);
        cairo_rectangle(cr, 0, 0, 1280, 3);
        cairo_fill(cr);
    });
    // The bar hangs from the top edge; the bottom cards stand in its lower part.
    picture(at("lord/gndb.png"), 534, 124, [](cairo_t* cr) {
        // Starts 20 above the picture: 144 - 20 = 124 brings the lower edge exactly to the bottom,
        // while the upper edge and nearly all of the upper corners' curve fall outside.
        panel(cr, 0, -20, 534, 144, 26, hex(0x173247), hex(0x4F7FA3), 3);
    });
    picture(at("lord/top_menu_bg.png"), 80, 170, [](cairo_t* cr) { panel(cr, 0, 0, 80, 170, 14, hex(0x173247), hex(0x4F7FA3), 3); });
    picture(at("lord/toast_frame.png"), 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 12, hex(0x000000), hex(0x555555), 2); });
    for (int level = 1; level <= 3; ++level) {
        picture(at("lord/battery_") + std::to_string(level) + ".png", 44, 22, [level](cairo_t* cr) {
            panel(cr, 0, 0, 40, 22, 4, hex(0x102A3C), kWhite, 2);
            // The battery's pole, in the four pixels the 40-wide body leaves free at the right.
            cairo_rectangle(cr, 40, 7, 4, 8);
            colour(cr, kWhite);
            cairo_fill(cr);
            colour(cr, level == 1 ? kRed : hex(0x63D26B));
            // Widths of 10.7, 21.4 and 32.1 from x = 4: level 3 just fills the body. Level 1 is
            // red, the others green.
            cairo_rectangle(cr, 4, 4, 10.7 * level, 14);
            cairo_fill(cr);
        });
    }
    picture(at("lord/game_logo.png"), 360, 120, [](cairo_t* cr) {
        text(cr, "斗地主", kChinese, 84, hex(0x2B7A4E), 180, 60);
    });
}

// The felt: one flat colour with a lighter oval in the middle.
cairo_surface_t* felt(int w, int h)
{
    // Made without transparency because the replay's copy becomes a JPEG. This function bypasses
    // `picture`, so the scale does not touch it, and the caller has to destroy the surface it
    // returns.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    colour(cr, hex(0x1E6B45));
    cairo_paint(cr);
    cairo_save(cr);
    // The shape follows the size: at 1280 x 800 the centre is (640, 380) and the half axes are 560
    // and 300. A unit circle is added under that scale.
    cairo_translate(cr, w / 2.0, h * 0.475);
    cairo_scale(cr, w * 0.4375, h * 0.375);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // A finished path is not changed by restoring the transformation, so the oval stays in place
    // and is filled in ordinary coordinates.
    cairo_restore(cr);
    colour(cr, hex(0x23794F));
    cairo_fill(cr);
    cairo_destroy(cr);
    return surface;
}

// The table's felt as the JPEG the table names, at the size of a replay (which runs at the hall's
// 1280 x 800); a table that plays at its own size (w x h) has it as a PNG too.
void drawTable(int w, int h)
{
    // The JPEG goes to each poker table at the replay's fixed size, independent of `w` and `h`.
    cairo_surface_t* replay = felt(1280, 800);
    saveJpeg(replay, at("lord/bg.jpg"));
    cairo_surface_destroy(replay);
    // Those two count for folders other than "ddz": the second pass adds an 854 x 480 PNG for
    // "zmz".
    if (g_folder != "ddz") {
        cairo_surface_t* surface = felt(w, h);
        save(surface, at("lord/bg.png"));
        cairo_surface_destroy(surface);
    }
}

// ---- effects ----

void burst(cairo_t* cr, double cx, double cy, double radius, int points, Rgb fill)
{
    // A star has two corners for each point, one on the radius and one at 0.55 of it. With 12
    // points that is 24 corners 15 degrees apart, the first one straight to the right.
    for (int i = 0; i < points * 2; ++i) {
        const double angle = M_PI * i / points;
        const double r = i % 2 == 0 ? radius : radius * 0.55;
        const double x = cx + r * std::cos(angle);
        const double y = cy + r * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    colour(cr, fill);
    cairo_fill(cr);
}

// Run in both passes with the scale at 1. The sheets at the end go through `picture`, so another
// scale would change their cell sizes.
void drawEffects()
{
    for (int frame = 1; frame <= 11; ++frame) {
        picture(at("lord/anim/lord_anim_bomb_frame") + std::to_string(frame) + ".png", 335, 294, [frame](cairo_t* cr) {
            // The outer radius grows from 140 * 0.415 = 58 in the first frame to 140 * 1.065 = 149
            // in the last, where it about fills the height.
            const double grow = 0.35 + 0.065 * frame;
            // Full strength up to frame 8, then 0.72, 0.44 and 0.16.
            const double fade = frame <= 8 ? 1.0 : 1.0 - (frame - 8) * 0.28;
            // Both stars are put together in a group and faded as one picture. Fading them one by
            // one would let the orange star show through the yellow one.
            cairo_push_group(cr);
            burst(cr, 167, 147, 140 * grow, 12, hex(0xF6A21E));
            burst(cr, 167, 147, 95 * grow, 10, hex(0xFCE46A));
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, fade);
            // Drawn after the group was painted, so the fade does not reach it: in frame 9 the
            // caption is still solid.
            if (frame >= 3 && frame <= 9) {
                outlined(cr, "炸弹", 64, kWhite, hex(0xB5301A), 167, 147);
            }
        });
    }
    picture(at("lord/anim/lord_anim_plane.png"), 300, 130, [](cairo_t* cr) {
        polygon(cr, {{10, 65}, {60, 45}, {260, 50}, {290, 65}, {260, 80}, {60, 85}}, hex(0xE8EEF3));
        // The wings mirror each other about the body's axis at height 65, as 5 and 125 or 50 and
        // 80 show.
        polygon(cr, {{120, 50}, {170, 5}, {190, 5}, {170, 50}}, hex(0x2F80C8));
        polygon(cr, {{120, 80}, {170, 125}, {190, 125}, {170, 80}}, hex(0x2F80C8));
        outlined(cr, "飞机", 30, hex(0xD8452F), kWhite, 200, 65);
    });
    picture(at("lord/anim/lord_anim_rocket.png"), 120, 368, [](cairo_t* cr) {
        polygon(cr, {{60, 4}, {100, 90}, {100, 280}, {20, 280}, {20, 90}}, hex(0xD8452F));
        // The flames come after the body and cover its lower end; they reach from 274 to 366 of
        // the 368 rows.
        burst(cr, 60, 320, 46, 8, hex(0xF6A21E));
        outlined(cr, "王炸", 34, kWhite, hex(0x7A1E12), 60, 180);
    });
    picture(at("lord/anim/lord_anim_spring.png"), 344, 312, [](cairo_t* cr) {
        burst(cr, 172, 156, 150, 16, hex(0x63D26B));
        outlined(cr, "春天", 80, kWhite, hex(0x1E6B45), 172, 156);
    });
    picture(at("lord/anim/lord_anim_spring_cover.png"), 344, 312, [](cairo_t* cr) {
        colour(cr, hex(0xFCE46A), 0.5);
        cairo_set_line_width(cr, 10);
        // A half-transparent ring without a filling, in a picture of the same size and with the
        // same centre as the spring star, so that the two can lie over each other.
        cairo_arc(cr, 172, 156, 140, 0, 2 * M_PI);
        cairo_stroke(cr);
    });
    for (int frame = 1; frame <= 31; ++frame) {
        picture(at("lord/anim/lord_anim_spring_") + std::to_string(frame) + ".png", 344, 312, [frame](cairo_t* cr) {
            // Petals drifting outwards.
            for (int i = 0; i < 8; ++i) {
                // Eight petals 45 degrees apart, the whole ring turning by 0.05 radians a frame.
                const double angle = i * M_PI / 4 + frame * 0.05;
                // From 34 in the first frame to 154 in the last, while the opacity falls from 0.97
                // to 0.09; the divisor 34 keeps it above zero through frame 31.
                const double r = 30 + frame * 4.0;
                colour(cr, hex(i % 2 == 0 ? 0xF7A6C1 : 0xFCE46A), 1.0 - frame / 34.0);
                cairo_arc(cr, 172 + r * std::cos(angle), 156 + r * std::sin(angle), 9, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        });
    }
    // Sheets: cells read from the second one on, so there is one cell more than frames.
    auto sheet = [](const std::string& name, int cw, int ch, int perRow, int frames, const char* caption, Rgb fill) {
        // Ten frames at five a row need 11 cells and (11 + 4) / 5 = 3 rows, so the first sheet is
        // 875 x 342. The loop starts at 1 and leaves cell 0 transparent.
        const int cells = frames + 1;
        const int rows = (cells + perRow - 1) / perRow;
        picture(name, cw * perRow, ch * rows, [&](cairo_t* cr) {
            for (int cell = 1; cell < cells; ++cell) {
                // Cells run row by row: with five a row, cell 7 is column 2 of row 1.
                const double x = (cell % perRow) * cw;
                const double y = (cell / perRow) * ch;
                const double t = static_cast<double>(cell) / frames;
                cairo_save(cr);
                // Clipped to its cell, since a caption wider than the cell would otherwise leave
                // pixels in the neighbouring frame. The save and restore around it lift the clip
                // again before the next cell.
                cairo_rectangle(cr, x, y, cw, ch);
                cairo_clip(cr);
                // The plate widens from frame to frame and reaches cw - 12 in the last, where `t`
                // is 1. In a 175-wide cell the first of ten frames has 163 * 0.73 = 119.
                const double w = (cw - 12) * (0.7 + 0.3 * t);
                panel(cr, x + (cw - w) / 2, y + 10, w, ch - 20, 16, fill, kWhite, 3);
                outlined(cr, caption, ch * 0.4, kWhite, darker(fill, 0.5), x + cw / 2.0, y + ch / 2.0);
                cairo_restore(cr);
            }
        });
    };
    sheet(at("lord/anim/lord_anim_chainpairs.png"), 175, 114, 5, 10, "连对", hex(0x2F80C8));
    sheet(at("lord/anim/lord_anim_straight.png"), 200, 70, 6, 12, "顺子", hex(0xE9762B));
}


// ---- the table's dialogs: result, settlement, dismissal, chat, settings, replay, table list ----


// A round face with eyes and a mouth; `mood` picks the mouth and the colour.

// The final settlement: a background of `width` x 800, its title, buttons and columns (the
// counters' rows from `rowTop`, the total's box from `totalTop`, both from the top), head frame,
// crown and the two fallback figures.
void drawSettlementArt(int width, int rowTop, int totalTop)
{
    // Called once in each pass, with its files sorted by `at`, so g_folder has to be right at that
    // moment. As a JPEG the background ignores the scale; the pictures after it do not, and both
    // callers have it at 1.
    jpeg(at("gameEnd/game_end.jpg"), width, 800, [width](cairo_t* cr) {
        colour(cr, hex(0x1B2A3A));
        cairo_paint(cr);
        for (int i = 0; i < 12; ++i) {
            cairo_move_to(cr, width / 2.0, 400);
            // Twelve wedges, each 15 degrees wide and 30 apart, at 4 percent white. The radius,
            // 900 for a width of 1280 and 972 for 1424, lies beyond the corners, so the rays leave
            // the picture without a visible end.
            cairo_arc(cr, width / 2.0, 400, 900 + (width - 1280) / 2.0, i * M_PI / 6, i * M_PI / 6 + M_PI / 12);
            cairo_close_path(cr);
            colour(cr, kWhite, 0.04);
            cairo_fill(cr);
        }
    });
    picture(at("gameEnd/game_end_name.png"), 420, 86, [](cairo_t* cr) {
        panel(cr, 0, 0, 420, 86, 30, hex(0xD8452F), kGold, 4);
        outlined(cr, "总结算", 48, kWhite, hex(0x6E1E14), 210, 43);
    });
    picture(at("gameEnd/button_bg.png"), width, 100, [width](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, width, 100);
        colour(cr, kBlack, 0.45);
        cairo_fill(cr);
    });
    button2(at("gameEnd/btn_share_"), "normal", "pressed", "分享", hex(0x3FA34D), 200, 72, 30);
    button2(at("gameEnd/btn_exit_"), "normal", "pressed", "离开", hex(0xC8453A), 200, 72, 30);
    // A column: the head frame top left, name and ID beside it, four counters with their
    // captions, the total at the foot.
    picture(at("gameEnd/cards_bg.png"), 360, 520, [rowTop, totalTop](cairo_t* cr) {
        panel(cr, 0, 0, 360, 520, 24, hex(0x2C4257), kBoardEdge, 4);
        const char* const labels[] = {"炸弹数", "最高得分", "连胜次数", "胜局数"};
        for (int i = 0; i < 4; ++i) {
            // Row centres 51 apart: a rowTop of 140 gives 140, 191, 242 and 293. The stripes are
            // 40 high around those centres, so 11 pixels stay free between them.
            const double y = rowTop + 51 * i;
            roundRect(cr, 20, y - 20, 320, 40, 12);
            colour(cr, kWhite, 0.08);
            cairo_fill(cr);
            text(cr, labels[i], kChinese, 24, hex(0xCFE0F0), 100, y);
        }
        // The box is 72 high: from 430 it ends at 502 and from 440 at 512, both inside the
        // 520-high column.
        roundRect(cr, 20, totalTop, 320, 72, 16);
        colour(cr, kBlack, 0.3);
        cairo_fill(cr);
    });
    picture(at("gameEnd/head_bg.png"), 84, 84, [](cairo_t* cr) { panel(cr, 0, 0, 84, 84, 14, hex(0x335A7E), kGold, 4); });
    picture(at("gameEnd/crown.png"), 70, 48, [](cairo_t* cr) {
        polygon(cr, {{4, 44}, {8, 10}, {22, 28}, {35, 4}, {48, 28}, {62, 10}, {66, 44}}, kGold);
    });
    for (const auto& [file, male] : {std::pair{"figure/figure_5.png", true}, std::pair{"figure/figure_0.png", false}}) {
        // The new name in the capture is needed because C++17 lambdas cannot capture a structured
        // binding directly.
        picture(at(file), 90, 90, [male = male](cairo_t* cr) {
            panel(cr, 0, 0, 90, 90, 14, male ? hex(0x2F80C8) : hex(0xD86A9A), kWhite, 3);
            outlined(cr, male ? "男" : "女", 46, kWhite, hex(0x23303C), 45, 46);
        });
    }
}

// Writes to "ddz/" by full name, so it belongs to the first pass; the Pao De Kuai versions of
// these buttons and numbers are drawn in `drawZmzDialogArt`. The settlement at the end does use
// `at`.
void drawResultArt()
{
    const Rgb red = hex(0xC8453A);
    const Rgb green = hex(0x3FA34D);
    struct Title {
        const char* file;
        const char* text;
        Rgb fill;
    };
    // The two winning boards are coloured and the two losing ones grey.
    const Title titles[] = {{"lord_win", "地主胜利", hex(0xD8452F)},
                            {"lord_lose", "地主失败", hex(0x5B6770)},
                            {"farmer_win", "农民胜利", hex(0x3FA34D)},
                            {"farmer_lose", "农民失败", hex(0x5B6770)}};
    for (const Title& t : titles) {
        // The numbers go on the lower band, right of each caption; the multiple past the right edge.
        picture(std::string("ddz/lord/result/") + t.file + ".png", 620, 200, [&](cairo_t* cr) {
            panel(cr, 0, 0, 620, 200, 26, t.fill, darker(t.fill, 0.5), 4);
            outlined(cr, t.text, 64, kWhite, darker(t.fill, 0.4), 310, 64);
            // The band covers heights 124 to 188, so captions centred at 156 stand in its middle.
            roundRect(cr, 12, 124, 596, 64, 18);
            colour(cr, kBlack, 0.35);
            cairo_fill(cr);
            // The second number is the caption's centre. The gaps between the captions are where
            // the figures go.
            const std::pair<const char*, double> captions[] = {{"叫分", 46}, {"炸弹", 232}, {"春天", 410}, {"倍数", 570}};
            for (const auto& [label, x] : captions) {
                text(cr, label, kChinese, 26, kWhite, x, 156);
            }
        });
    }
    // The cell widths differ, 22 for a win and 24 for a loss, so the strips are 220 and 240 wide
    // and are not interchangeable.
    digits("ddz/lord/result/win_num.png", 22, 33, kGold, 30);
    digits("ddz/lord/result/lose_num.png", 24, 33, hex(0x8FB4D9), 30);
    // The signs are single pictures of the digits' height, 33, since the strips hold nothing but 0
    // to 9.
    caption("ddz/lord/result/add.png", "+", 26, 33, 30, kGold, darker(kGold, 0.4));
    caption("ddz/lord/result/decrease.png", "-", 26, 33, 34, hex(0x8FB4D9), hex(0x23303C));
    button("ddz/lord/result/btn_exit_", "离开", red, 200, 76, 32, kNd);
    button("ddz/lord/result/btn_continue_", "继续", green, 200, 76, 32, kNd);

    // Rows from 140 and the total from 430, for the 1280-wide screen; `drawZmzDialogArt` passes
    // other numbers for its wider one.
    drawSettlementArt(1280, 140, 430);
    badge("ddz/gameEnd/game_end_winner.png", "大赢家", 120, 46, hex(0xD8452F), 26);
}

// `voteHeight`: five rows need more room than three above the buttons.
void drawDismissArt(const std::string& root = "ddz", int voteHeight = 560)
{
    // `root` is a folder without a closing slash. Called for "ddz" with the defaults, for "wrzjh"
    // with a height of 660, and for "zmz" through g_folder, each time at scale 1 so that the sizes
    // hold.
    board(root + "/dismissTip/view_bg.png", 860, voteHeight, 110);
    caption(root + "/dismissTip/apply_dismiss.png", "申请解散房间", 380, 70, 44, kGold, hex(0x5A3A0A));
    button2(root + "/dismissTip/btn_confirm_", "normal", "pressed", "同意", hex(0x3FA34D), 190, 72, 30);
    button2(root + "/dismissTip/btn_cancel_", "normal", "pressed", "拒绝", hex(0xC8453A), 190, 72, 30);
    picture(root + "/dismissTip/time_bg.png", 110, 64, [](cairo_t* cr) { panel(cr, 0, 0, 110, 64, 20, kParchment, kParchmentEdge, 3); });
    // The notice that the dismissal failed has a board of its own with a single button, and its
    // height does not depend on `voteHeight`.
    board(root + "/noDismissTip/view_bg.png", 800, 640, 100);
    caption(root + "/noDismissTip/apply_noDismissTip.png", "解散失败", 300, 64, 40, kGold, hex(0x5A3A0A));
    button2(root + "/noDismissTip/btn_confirm_", "normal", "pressed", "确定", hex(0x3FA34D), 180, 64, 28);
}

// Declared ahead because `drawZmzDialogArt` calls it before its definition further down.
void drawSliderArt();

// The scrolling notice's bar of a poker table.
void noticeBar(const std::string& name)
{
    // Height 56 with a radius of 28 gives round ends; the caption stands at the left and the rest
    // stays empty for the running text.
    picture(name, 760, 56, [](cairo_t* cr) {
        panel(cr, 0, 0, 760, 56, 28, hex(0x0B1620), hex(0xC9A54B), 2);
        text(cr, "公告", kChinese, 22, kGold, 30, 28);
    });
}

// The Pao De Kuai table's dialogs. The table shows its dismissal, settings and settlement views at
// 0.6 of their size, so they are drawn as large as Dou Dizhu's; the round result is not shrunk.
void drawZmzDialogArt()
{
    const Rgb red = hex(0xC8453A);
    const Rgb green = hex(0x3FA34D);
    // Relies on `main` having set g_folder to "zmz"; so do `drawSliderArt` and `drawSettlementArt`
    // below. The other paths here name "zmz/" in full.
    drawDismissArt(g_folder);

    // For the four button calls that follow: 200 x 76 becomes 124 x 47. It has to return to 1
    // before the dialog pictures, which are drawn at the size the views expect.
    setScale(0.62, 0.62);
    button("zmz/lord/result/btn_exit_", "离开", red, 200, 76, 32, kNd);
    button("zmz/lord/result/btn_continue_", "继续", green, 200, 76, 32, kNd);
    picture("zmz/lord/robot_btn_n.png", 80, 50, [](cairo_t* cr) { panel(cr, 0, 0, 80, 50, 12, hex(0x2F80C8), kWhite, 3); });
    picture("zmz/lord/robot_btn_d.png", 80, 50, [](cairo_t* cr) { panel(cr, 0, 0, 80, 50, 12, hex(0x1F5A8C), kWhite, 3); });
    setScale(1, 1);
    digits("zmz/lord/result/win_num.png", 22, 33, kGold, 30);
    digits("zmz/lord/result/lose_num.png", 24, 33, hex(0x8FB4D9), 30);
    caption("zmz/lord/result/add.png", "+", 26, 33, 30, kGold, darker(kGold, 0.4));
    caption("zmz/lord/result/decrease.png", "-", 26, 33, 34, hex(0x8FB4D9), hex(0x23303C));
    // Bars rising with the signal.
    for (int level = 1; level <= 3; ++level) {
        picture("zmz/lord/signal_" + std::to_string(level) + ".png", 30, 22, [level](cairo_t* cr) {
            for (int bar = 0; bar < 3; ++bar) {
                // The bars start at 16, 10 and 4 and are 6, 12 and 18 high, so they all stand on
                // the bottom row. Each gets its own fill because the colour depends on the level.
                cairo_rectangle(cr, 2 + 9 * bar, 16 - 6 * bar, 7, 6 + 6 * bar);
                colour(cr, bar < level ? kWhite : hex(0x5B6770));
                cairo_fill(cr);
            }
        });
    }
    // The menu strip: signal and time at its left, the battery and the settings button at its right.
    picture("zmz/lord/gndb.png", 480, 70, [](cairo_t* cr) { panel(cr, 0, -20, 480, 90, 20, hex(0x173247), hex(0x4F7FA3), 3); });
    // The player card: narrow enough to stand right of the right seat's point.
    picture("zmz/lord/personal_info_bg.png", 216, 160, [](cairo_t* cr) { panel(cr, 0, 0, 216, 160, 16, kBoard, kBoardEdge, 3); });
    // The dismissal button of the settings dialog, drawn anew at the dialog's size.
    button2("zmz/lord/btn_dismiss_", "normal", "pressed", "解散房间", red, 220, 72, 30);

    board("zmz/common/im_bg.png", 667, 427, 0);
    closeButton("zmz/common/btn_close_", "n", "d");
    caption("zmz/setting/title.png", "设置", 200, 64, 42, kGold, hex(0x5A3A0A));
    // The captions stand left of the two sliders (their rows 43 and 108 below the board's top).
    picture("zmz/setting/setting_bg.png", 220, 260, [](cairo_t* cr) {
        // Not centred, so the point is the ink's top left corner: 43 - 18 = 25 puts the 30-pixel
        // caption roughly around the row's line.
        text(cr, "音乐", kChinese, 30, kWhite, 20, 43 - 18, false);
        text(cr, "音效", kChinese, 30, kWhite, 20, 108 - 18, false);
    });
    drawSliderArt();

    // The table's notice bar, shown at 0.677.
    noticeBar("zmz/notice/notice.png");

    // The settlement fills the 854 x 480 screen at 0.6.
    drawSettlementArt(1424, 214, 440);
    // A round seal the counters stay readable on.
    picture("zmz/gameEnd/game_end_winner.png", 150, 150, [](cairo_t* cr) {
        // Filled at 0.35 and edged at 0.8, with the path kept between the two, so the numbers
        // beneath stay visible.
        cairo_arc(cr, 75, 75, 68, 0, 2 * M_PI);
        colour(cr, hex(0xD8452F), 0.35);
        cairo_fill_preserve(cr);
        colour(cr, hex(0xD8452F), 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_save(cr);
        // The origin moves to the seal's centre before the turn, so the caption drawn at (0, 0)
        // tilts in place, about 23 degrees to the left.
        cairo_translate(cr, 75, 75);
        cairo_rotate(cr, -0.4);
        text(cr, "大赢家", kChinese, 34, hex(0xFFE0D0), 0, 0);
        cairo_restore(cr);
    });
}

// The bubble that counts a voice recording down.
void recordBubble(const std::string& name)
{
    // The lighter shape is 40 wide with a radius of 20 and so becomes a capsule, like a
    // microphone. `name` is a full path, as three tables have this bubble in their own folders.
    picture(name, 200, 200, [](cairo_t* cr) {
        panel(cr, 0, 0, 200, 200, 30, kBoard, kBoardEdge, 3);
        roundRect(cr, 80, 40, 40, 70, 20);
        colour(cr, kWhite, 0.5);
        cairo_fill(cr);
    });
}

// The chat panel under a game folder: Dou Dizhu's, and Pao De Kuai's, which Zha Jin Hua shares.
void drawChatArt(const std::string& root = "ddz")
{
    // `root` alone decides the folder and the variant; g_folder plays no part, which lets `main`
    // draw the "zmz" chat in the first pass while g_folder is still "ddz".
    if (root == "zmz") {
        // The panel holds the page and, under it, the line of typed text.
        board(root + "/common/bg_common.png", 740, 600, 0);
        picture(root + "/chat/chat_talkbg.png", 400, 64, [](cairo_t* cr) { panel(cr, 0, 0, 400, 64, 14, kWhite, hex(0x5B6770), 2); });
        caption(root + "/chat/chat_top.png", "聊天", 220, 60, 36, kGold, hex(0x5A3A0A));
        picture(root + "/chat/chat_choose.png", 420, 8, [](cairo_t* cr) { panel(cr, 0, 0, 420, 8, 4, kGold, kGold, 1); });
    } else {
        // The board is 475 high here against 600 above, because this panel has no line of typed
        // text under its page.
        board(root + "/common/bg_common.png", 740, 475, 0);
    }
    closeButton(root + "/common/btn_close_", "n", "d");
    // Brings the tabs, emoticons and expression strips along; the folder needs its closing slash
    // here.
    chatPictures(root + "/chat/");
    const std::pair<const char*, int> bubbles[] = {{"self_chat_pro", 0}, {"next_chat_pro", 1}, {"pre_chat_pro", 2}};
    for (const auto& [file, tail] : bubbles) {
        picture((root + "/chat/") + file + ".png", 90, 60, [tail = tail](cairo_t* cr) {
            panel(cr, 0, 0, 90, 60, 16, kWhite, hex(0x5B6770), 3);
            (void)tail;
        });
    }
    recordBubble(root + "/lord/record_time_bg.png");
}

// The slider's bar, its filled part and thumb, and the switch boxes of a settings dialog.
void drawSliderArt()
{
    // Bar and filled part have the same size, so the filled one can be laid over the other and cut
    // at the thumb. The files go through `at`: the first pass makes the "ddz" set from
    // `drawSettingsArt`, the second the "zmz" set.
    picture(at("setting/slide_normal.png"), 260, 18, [](cairo_t* cr) { panel(cr, 0, 0, 260, 18, 9, hex(0x44515E), kBoardEdge, 2); });
    picture(at("setting/slide_hight.png"), 260, 18, [](cairo_t* cr) { panel(cr, 0, 0, 260, 18, 9, hex(0xF08A24), kGold, 2); });
    for (int i = 0; i < 2; ++i) {
        picture(at("setting/thumb_") + (i == 0 ? "n" : "d") + ".png", 40, 40, [i](cairo_t* cr) {
            cairo_arc(cr, 20, 20, 17, 0, 2 * M_PI);
            colour(cr, i == 0 ? kWhite : kGold);
            cairo_fill_preserve(cr);
            colour(cr, hex(0x5B6770));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        });
    }
    picture(at("setting/setting_button_n.png"), 56, 56, [](cairo_t* cr) { panel(cr, 0, 0, 56, 56, 12, kWhite, hex(0x5B6770), 3); });
    picture(at("setting/setting_button_d.png"), 56, 56, [](cairo_t* cr) { panel(cr, 0, 0, 56, 56, 12, hex(0xFFE7B0), kGold, 3); });
    // The cross alone, without a box of its own, at the same 56 x 56 as the two box pictures.
    picture(at("setting/setting_button_disable.png"), 56, 56, [](cairo_t* cr) {
        colour(cr, hex(0xC8453A));
        cross(cr, 14, 42, 7);
    });
}

void drawSettingsArt()
{
    // Full "ddz/" paths, except for the slider pictures, which `at` places; both agree as long as
    // this runs in the first pass.
    caption("ddz/setting/title.png", "设置", 200, 64, 42, kGold, hex(0x5A3A0A));
    // The rows of the dialog: a stripe under each caption, the boxes at the right end.
    picture("ddz/setting/setting_bg.png", 600, 300, [](cairo_t* cr) {
        const std::pair<const char*, double> rows[] = {{"音量", 22}, {"关闭背景音乐", 90}, {"关闭游戏音效", 165}, {"屏蔽聊天", 250}};
        for (const auto& [label, y] : rows) {
            // The number of a row is the middle of its stripe, 36 high; the caption starts 14
            // above that middle, since it is placed by its top left corner.
            roundRect(cr, 0, y - 18, 600, 36, 12);
            colour(cr, kWhite, 0.08);
            cairo_fill(cr);
            text(cr, label, kChinese, 26, kWhite, 20, y - 14, false);
        }
        // A second caption in the volume row, far right, beside the place of its box.
        text(cr, "静音", kChinese, 22, hex(0xCFE0F0), 462, 10, false);
    });
    drawSliderArt();
    picture("ddz/lord/personal_info_bg.png", 300, 170, [](cairo_t* cr) { panel(cr, 0, 0, 300, 170, 18, kBoard, kBoardEdge, 3); });
}

// The replay bar of the poker table in `game`; the close prompt, which every table shares, once.
void drawReplayArt(const std::string& game)
{
    // `game` carries its closing slash, unlike the roots of the chat and dismissal functions; the
    // comparison below expects "ddz/" in that form.
    replayBarPictures(game + "replay/");
    // The prompt's paths do not depend on the game, so a second call would draw the same files
    // again.
    if (game != "ddz/") {
        return;
    }
    board("zzmj/replay/replaytip_back.png", 600, 360, 0);
    caption("zzmj/replay/replaytip_top.png", "提示", 220, 64, 38, kGold, hex(0x5A3A0A));
    caption("zzmj/replay/replaytip_message.png", "确定退出回放吗？", 420, 60, 34, kWhite, hex(0x1A1A1A));
    closeButton("zzmj/replay/replaytip_close_", "normal", "pressed");
    button2("zzmj/replay/replaytip_ok_", "normal", "pressed", "确定", hex(0x3FA34D), 170, 64, 28);
    button2("zzmj/replay/replaytip_false_", "normal", "pressed", "取消", hex(0xC8453A), 170, 64, 28);
}

// A table list's background with its top band, and its back and quick-enter buttons.
void listFrame(const std::string& folder, Rgb fill)
{
    // Works for the two lists with a "table/" folder of this kind, "ddz" and "zmz"; the Zha Jin
    // Hua list has column heads and draws its own background. The band is black at 0.3 and so
    // darkens whatever `fill` is passed.
    picture(folder + "table_bg.png", 1280, 800, [fill](cairo_t* cr) {
        colour(cr, fill);
        cairo_paint(cr);
        cairo_rectangle(cr, 0, 0, 1280, 110);
        colour(cr, kBlack, 0.3);
        cairo_fill(cr);
    });
    button(folder + "btn_back_", "返回", hex(0x2F80C8), 150, 64, 28, kNd);
    button(folder + "btn_quick_enter_", "快速加入", hex(0x3FA34D), 210, 64, 28, kNd);
}

// The table password dialog's pictures.
void passwordArt(const std::string& pw)
{
    // `pw` is a complete folder with its slash. One board serves for creating a room and for
    // entering one: each has its own title and confirm button, while the input field and the
    // cancel button are common to both.
    board(pw + "bg.png", 820, 460, 110);
    caption(pw + "label_newroom.png", "创建房间", 300, 64, 40, kGold, hex(0x5A3A0A));
    caption(pw + "label_enterroom.png", "输入房间密码", 440, 64, 40, kGold, hex(0x5A3A0A));
    picture(pw + "edit_password.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 10, kWhite, hex(0x5B6770), 2); });
    button(pw + "btn_cancel_", "取消", hex(0xC8453A), 190, 72, 30, kNd);
    button(pw + "btn_enter_", "进入", hex(0x3FA34D), 190, 72, 30, kNd);
    button(pw + "btn_new_", "创建", hex(0x3FA34D), 190, 72, 30, kNd);
}

void drawTableListArt()
{
    // The waiting screen shown over the whole 1280 x 800, as a JPEG and so without scaling.
    jpeg("ddz/wait_distribute/wait_distribute_bg.jpg", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x17486B));
        cairo_paint(cr);
        outlined(cr, "正在为您分配座位…", 44, kWhite, hex(0x0B2233), 640, 360);
    });
    button("ddz/wait_distribute/btn_close_", "离开", hex(0xC8453A), 170, 64, 28, kNd);
    listFrame("ddz/table/", hex(0x17486B));
    // A tile: the table top in the middle, the three chairs around it (positions of the list).
    for (const auto& [file, fill] : {std::pair{"ddz/table/table_free.png", hex(0x2E7D4F)}, std::pair{"ddz/table/table_play.png", hex(0x8A5A2B)}}) {
        picture(file, 300, 330, [fill = fill](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, 150, 200);
            cairo_scale(cr, 100, 70);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Restored before the stroke: under the 100 x 70 scale a line width of 4 would be
            // multiplied as well, and unevenly, while the oval itself stays as it was added.
            cairo_restore(cr);
            colour(cr, fill);
            cairo_fill_preserve(cr);
            colour(cr, kGold);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        });
    }
    // The file is 280 x 33, ten cells of 28.
    digits("ddz/table/table_number.png", 28, 33, kGold, 30);
    picture("ddz/table/chair.png", 56, 56, [](cairo_t* cr) { panel(cr, 0, 0, 56, 56, 14, hex(0x6B4A2B), hex(0xD8B07A), 3); });
    // Sixteen figures side by side: 0-7 women, 8-15 men (the list adds 8 for face IDs up to 49).
    picture("ddz/table/playerinfo.png", 16 * 50, 60, [](cairo_t* cr) {
        for (int f = 0; f < 16; ++f) {
            const bool man = f >= 8;
            panel(cr, f * 50 + 2, 2, 46, 56, 10, man ? hex(0x2F80C8) : hex(0xD86A9A), kWhite, 2);
            outlined(cr, man ? "男" : "女", 26, kWhite, hex(0x23303C), f * 50 + 25, 30);
        }
    });
    passwordArt("ddz/table/inputpassword/");
}

// The Pao De Kuai table list (at the hall's 1280 x 800): two table pictures side by side on one
// sheet (free, full), the head sheet of 16 x 13 cells whose first row holds the seated figures,
// the password dialog and the base-score dialog.
void drawZmzTableListArt()
{
    // Drawn in the first pass, while g_folder is "ddz": the paths are therefore written out, and
    // the scale of 1 keeps the list at the hall's size although the table itself is smaller.
    listFrame("zmz/table/", hex(0x1F5A3C));
    picture("zmz/table/table.png", 544, 309, [](cairo_t* cr) {
        for (int half = 0; half < 2; ++half) {
            cairo_save(cr);
            // The halves are 272 wide, so the ovals are centred at 136 and 408; a reader takes the
            // left half for a free table and the right one for a full one.
            cairo_translate(cr, 136 + 272 * half, 170);
            cairo_scale(cr, 100, 75);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            colour(cr, half == 0 ? hex(0x2E7D4F) : hex(0x8A5A2B));
            cairo_fill_preserve(cr);
            colour(cr, kGold);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    });
    digits("zmz/table/table_number.png", 28, 33, kGold, 30);
    // A seat ring, open in the middle so that a seated player's head shows through it.
    picture("zmz/table/chair.png", 44, 44, [](cairo_t* cr) {
        // The path lies 3 inside and the line is 5 wide, so the ring keeps half a pixel from the
        // border and its middle stays transparent.
        roundRect(cr, 3, 3, 38, 38, 10);
        colour(cr, hex(0xD8B07A));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    // 800 x 780 for 13 rows of cells, but the loop fills the first row and leaves the other twelve
    // transparent.
    picture("zmz/table/playerinfo.png", 16 * 50, 13 * 60, [](cairo_t* cr) {
        for (int f = 0; f < 16; ++f) {
            const bool man = f >= 8;
            panel(cr, f * 50 + 2, 2, 46, 56, 10, man ? hex(0x2F80C8) : hex(0xD86A9A), kWhite, 2);
            outlined(cr, man ? "男" : "女", 26, kWhite, hex(0x23303C), f * 50 + 25, 30);
        }
    });
    passwordArt("zmz/table/inputpassword/");
    const std::string score = "zmz/table/setscore/";
    // Title and row captions are part of the board; the input boxes are separate pictures that
    // belong beside the captions at heights 142 and 222.
    picture(score + "bg.png", 640, 380, [](cairo_t* cr) {
        panel(cr, 0, 0, 640, 380, 24, kBoard, kBoardEdge, 4);
        outlined(cr, "设置底分", 40, kGold, hex(0x5A3A0A), 320, 50);
        text(cr, "底分", kChinese, 30, kWhite, 120, 142, true);
        text(cr, "最高", kChinese, 30, kWhite, 120, 222, true);
    });
    picture(score + "edit.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 10, hex(0x102A3C), hex(0x9FC3E6), 2); });
    button(score + "btn_ok_", "确定", hex(0x3FA34D), 190, 72, 30, kNd);
    button(score + "btn_cancel_", "取消", hex(0xC8453A), 190, 72, 30, kNd);
    picture("zmz/lord/task_info_bg.png", 240, 50, [](cairo_t* cr) { panel(cr, 0, 0, 240, 50, 12, hex(0x102A3C), kGold, 2); });
}

// ---- red-dragon-wild mahjong: the dialogs of its table (under "zzmj/", "setting/" and
// "commonresource/") ----

void drawMahjongDialogArt()
{
    // These paths are written out in full too, and lie under "zzmj/" and "poker/", so the function
    // is called once, in the first pass.
    const Rgb green = hex(0x3FA34D);
    const Rgb blue = hex(0x2F80C8);
    picture("zzmj/toast/toast_frame.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 14, kBlack, kBoardEdge, 2); });
    button2("zzmj/button/btn_exit_", "normal", "pressed", "关闭", blue, 200, 72, 30);
    // The final settlement's default heads.
    for (const auto& [file, male] : {std::pair{"zzmj/sparrow/head/0.png", true}, std::pair{"zzmj/sparrow/head/50.png", false}}) {
        // Head 0 is the man's and 50 the woman's, the same numbers the default faces in
        // `drawIcons` have.
        picture(file, 90, 90, [male = male](cairo_t* cr) {
            panel(cr, 0, 0, 90, 90, 14, male ? hex(0x2F80C8) : hex(0xD86A9A), kWhite, 3);
            outlined(cr, male ? "男" : "女", 46, kWhite, hex(0x23303C), 45, 46);
        });
    }
    // The dialogs the table never opens: the address warning and the low-coins tip (the leave
    // dialog and the help pages are the Hua Shui table's).
    board("zzmj/iptip/iptip_bg.png", 600, 340, 0);
    board("poker/tipWindow/tip_bg.png", 514, 300, 0);
    // A suffix pair of its own: the pressed state of this button is "p", not "d".
    const char* const npShort[3] = {"n", "p", nullptr};
    button("poker/tipWindow/btn_confirm_", "确定", green, 180, 64, 28, npShort);
}

// ---- Zha Jin Hua: the five-seat table, its cards, chips, betting bar and result panel ----

// A bitmap font of the glyphs (UTF-8), drawn in one strip, with its .fnt description beside it.
void bitmapFont(const std::string& name, const std::vector<std::string>& glyphs, int gw, int gh, double px, Rgb ink,
                Rgb edge)
{
    const std::string png = name + ".png";
    // One cell for each glyph, in the order of the list: 15 glyphs at 22 make a strip of 330. The
    // scale applies here, unlike in `digits`, so it must be 1 when this is called, or the
    // positions written to the .fnt file would not match the picture.
    picture(png, gw * static_cast<int>(glyphs.size()), gh, [&](cairo_t* cr) {
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            // An outline one unit wide, half of what `outlined` gives. The pass with both offsets
            // 0 is covered by the ink that follows.
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    text(cr, glyphs[i], kChinese, px, edge, gw * (i + 0.5) + dx, gh / 2.0 + dy);
                }
            }
            text(cr, glyphs[i], kChinese, px, ink, gw * (i + 0.5), gh / 2.0);
        }
    });
    // Same name and folder as the picture, which is already saved at this point.
    const std::string path = resourcePath(name + ".fnt");
    FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        return;
    }
    // The bare file name is enough, because the description and its picture lie side by side.
    const std::string file = std::filesystem::path(png).filename().string();
    // The strip's width is a product with a std::size_t and therefore needs %zu; the other numbers
    // are ints.
    std::fprintf(out, "info face=\"%s\" size=%d\ncommon lineHeight=%d base=%d scaleW=%zu scaleH=%d pages=1\n",
                 file.c_str(), gh, gh, gh - 4, gw * glyphs.size(), gh);
    std::fprintf(out, "page id=0 file=\"%s\"\nchars count=%zu\n", file.c_str(), glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The code point of the glyph's UTF-8 text.
        const auto* s = reinterpret_cast<const unsigned char*>(glyphs[i].c_str());
        unsigned code = s[0];
        // A first byte of 0xE0 or more is taken as the start of a three-byte sequence: 万 is E4 B8
        // 87, which gives 0x4000 | 0xE00 | 0x07 = 0x4E07. Anything lower is used as it is, so
        // glyphs have to be ASCII or three bytes long.
        if (code >= 0xE0) {
            code = ((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        }
        const bool wide = code > 0x7F;
        // ASCII glyphs take two thirds of the cell, so that numbers are not set too wide. With
        // cells of 22 the width is 14 and the cut starts 4 into the cell: glyph 3 has x = 66 + 4 =
        // 70.
        const int w = wide ? gw : gw * 2 / 3;
        std::fprintf(out, "char id=%u x=%d y=0 width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0\n", code,
                     static_cast<int>(i) * gw + (gw - w) / 2, w, gh, w);
    }
    // Closing writes out what is still buffered; the text is complete only after this.
    std::fclose(out);
}

// A white card with a coloured field 8 inside it, striped diagonally. `mark` is an optional word
// in the middle; an empty one leaves the pattern plain.
void zjhBack(const std::string& name, Rgb fill, const std::string& mark)
{
    picture(name, kCardW, kCardH, [&](cairo_t* cr) {
        panel(cr, 0, 0, kCardW, kCardH, 10, kWhite, hex(0x9AA3AD), 2);
        panel(cr, 8, 8, kCardW - 16, kCardH - 16, 8, fill, darker(fill, 0.6), 3);
        colour(cr, kWhite, 0.25);
        cairo_set_line_width(cr, 2);
        // The lines fall to the right at 45 degrees. Starting at -190 lets the first ones enter
        // from the left side, so the lower left corner is striped as well; what runs outside the
        // picture is lost.
        for (int d = -kCardH; d < kCardW; d += 16) {
            cairo_move_to(cr, 8 + d, 8);
            cairo_line_to(cr, 8 + d + kCardH, 8 + kCardH);
        }
        cairo_stroke(cr);
        if (!mark.empty()) {
            outlined(cr, mark, 34, kWhite, darker(fill, 0.4), kCardW / 2.0, kCardH / 2.0);
        }
    });
}

void drawZjhArt()
{
    // Everything here has a fixed folder, so g_folder does not matter but the scale does: the
    // function runs in the first pass, at 1.
    const std::string z = "wrzjh/";
    const Rgb green = hex(0x3FA34D);
    const Rgb orange = hex(0xF08A24);
    const Rgb blue = hex(0x2F80C8);
    const Rgb red = hex(0xC8453A);
    const Rgb purple = hex(0x7B4FB8);
    const Rgb seat = hex(0x1E3B52);

    jpeg(z + "bg.jpg", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x123B2A));
        cairo_paint(cr);
        cairo_save(cr);
        cairo_translate(cr, 640, 420);
        // Flattens a circle of 470 to an oval 470 by 258.5. The scale is undone before the stroke,
        // so the rim is 18 wide all the way round.
        cairo_scale(cr, 1.0, 0.55);
        cairo_arc(cr, 0, 0, 470, 0, 2 * M_PI);
        cairo_restore(cr);
        colour(cr, hex(0x1D6B45));
        cairo_fill_preserve(cr);
        colour(cr, hex(0x8A5A2B));
        cairo_set_line_width(cr, 18);
        cairo_stroke(cr);
        text(cr, "炸金花", kChinese, 60, hex(0x2A7F53), 640, 330);
    });
    for (const char* side : {"windows_left", "windows_right"}) {
        // Narrow strips of the background's full height, one for each side.
        picture(z + side + ".png", 16, 800, [](cairo_t* cr) {
            colour(cr, hex(0x5B3A1C));
            cairo_paint(cr);
        });
    }
    picture(z + "player/bg.png", 330, 130, [seat](cairo_t* cr) { panel(cr, 0, 0, 330, 130, 16, seat, hex(0xC9A54B), 3); });
    picture(z + "player/bg2.png", 150, 190, [seat](cairo_t* cr) { panel(cr, 0, 0, 150, 190, 16, seat, hex(0xC9A54B), 3); });
    picture("head/head_border.png", 116, 116, [](cairo_t* cr) {
        // The ring runs around the square from (8, 8), 100 wide, in a 116-wide picture. The
        // off-line plate below uses the same square and so covers a framed head exactly.
        roundRect(cr, 8, 8, 100, 100, 14);
        colour(cr, hex(0xE8C66A));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    picture(z + "state_off_line.png", 116, 116, [](cairo_t* cr) {
        panel(cr, 8, 8, 100, 100, 14, hex(0x333333), hex(0x777777), 2);
        outlined(cr, "离线", 30, kWhite, kBlack, 58, 58);
    });
    picture(z + "arrows.png", 60, 50, [](cairo_t* cr) { polygon(cr, {{8, 4}, {52, 4}, {30, 46}}, hex(0xFFD23F)); });
    const std::pair<const char*, const char*> badges[] = {
        {"state_call", "跟注"}, {"state_raise", "加注"}, {"state_fold", "弃牌"}, {"state_look", "看牌"}};
    // Orange for what a player just did; the lasting card states below are purple and a little
    // lower.
    for (const auto& [file, caption] : badges) {
        badge(z + "player/" + file + ".png", caption, 96, 44, orange, 26);
    }
    const std::pair<const char*, const char*> cardStates[] = {
        {"card_state_look", "已看牌"}, {"card_state_fold", "已弃牌"}, {"card_state_lose", "比牌输"}};
    for (const auto& [file, caption] : cardStates) {
        badge(z + "player/" + file + ".png", caption, 96, 36, purple, 22);
    }
    picture(z + "player/gold.png", 28, 28, [](cairo_t* cr) {
        cairo_arc(cr, 14, 14, 12, 0, 2 * M_PI);
        colour(cr, kGold);
        cairo_fill(cr);
        text(cr, "¥", kLatin, 14, hex(0x8A5A00), 14, 14);
    });
    picture(z + "daojishi.png", 120, 120, [](cairo_t* cr) {
        cairo_arc(cr, 60, 60, 56, 0, 2 * M_PI);
        // The inner circle runs the other way round, so the two windings cancel there and the fill
        // leaves a ring 8 wide. In the same direction the whole disc would be filled.
        cairo_arc_negative(cr, 60, 60, 48, 2 * M_PI, 0);
        colour(cr, hex(0x5CE07A), 0.9);
        cairo_fill(cr);
    });
    badge(z + "state_ok.png", "准备", 70, 40, green, 24);
    const char* const kinds[] = {"单张", "对子", "顺子", "金花", "顺金", "豹子", "特殊"};
    // Files count from 1 and the captions from 0, hence k - 1. The types from 4 up, starting with
    // 金花, are red.
    for (int k = 1; k <= 7; ++k) {
        badge(z + "cardtype/card_type" + std::to_string(k) + ".png", kinds[k - 1], 110, 46, k >= 4 ? red : blue, 28);
    }
    badge(z + "cardtype/qp.png", "弃牌", 110, 46, kGrey, 28);
    for (int i = 0; i < 3; ++i) {
        picture(z + "chat/record_playing_" + std::to_string(i) + ".png", 50, 45, [i](cairo_t* cr) {
            colour(cr, kWhite);
            cairo_set_line_width(cr, 4);
            // Radii of 10, 20 and 30, one more arc in each picture, and each stroked separately so
            // that no lines join them.
            for (int r = 0; r <= i; ++r) {
                cairo_arc(cr, 10, 22, 10 + 10 * r, -0.8, 0.8);
                cairo_stroke(cr);
            }
        });
    }
    badge(z + "player/winner_flag.png", "赢家", 96, 44, hex(0xD4A017), 28);
    badge(z + "dealer_icon.png", "庄", 40, 40, red, 24);

    // The seat's card-state badge names the state over these backs; a word on them too would be
    // a second badge under the first.
    zjhBack(z + "card/card_back_fold.png", hex(0x6F7378), "");
    zjhBack(z + "card/card_back_look.png", hex(0x2F5FA8), "");
    zjhBack(z + "card/card_back_lose.png", hex(0x8E2A22), "");
    picture(z + "all_cards.png", 110, 150, [](cairo_t* cr) {
        // Drawn from the back: the card with the largest offset, 12, comes first and the one at
        // (0, 0) ends on top. 12 + 136 = 148 still fits the 150 rows.
        for (int i = 3; i >= 0; --i) {
            panel(cr, i * 4, i * 4, 96, 136, 8, hex(0x2F5FA8), kWhite, 3);
        }
    });

    const char* const chipText[] = {"1", "2", "5", "10", "1千", "2千", "5千", "1万",
                                    "2万", "5万", "10万", "20万", "50万", "100万", "200万", "500万"};
    const unsigned chipColours[] = {0x8A8F94, 0x3FA34D, 0x2F80C8, 0xC8453A, 0x7B4FB8, 0xF08A24, 0x1A1A1A, 0xD4A017};
    for (int i = 0; i < 16; ++i) {
        // Eight colours for sixteen chips: chip 8 is grey again like chip 0, and the caption tells
        // them apart.
        const Rgb fill = hex(chipColours[i % 8]);
        picture(z + "chip/chip_" + std::to_string(i) + ".png", 48, 48, [&](cairo_t* cr) {
            cairo_arc(cr, 24, 24, 22, 0, 2 * M_PI);
            colour(cr, fill);
            cairo_fill_preserve(cr);
            colour(cr, kWhite);
            cairo_set_line_width(cr, 3);
            // Cairo copies the dash lengths, so the temporary array may vanish after this call.
            cairo_set_dash(cr, std::array<double, 2>{6, 6}.data(), 2, 0);
            cairo_stroke(cr);
            // Back to solid lines, so the dashes do not reach later strokes.
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_arc(cr, 24, 24, 15, 0, 2 * M_PI);
            colour(cr, kWhite);
            cairo_fill(cr);
            // The size counts bytes, and a Chinese character has three: "10" is 2 and gets 14
            // pixels, "1千" is 4 and gets 10.
            text(cr, chipText[i], kChinese, std::string(chipText[i]).size() > 3 ? 10 : 14, fill, 24, 24);
        });
    }

    // The betting buttons use the long state names; the ready button further down goes back to "n"
    // and "d".
    const char* const np[3] = {"normal", "pressed", nullptr};
    button(z + "operate/giveup_", "弃牌", kGrey, 170, 72, 30, np);
    button(z + "operate/look_", "看牌", blue, 170, 72, 30, np);
    button(z + "operate/compare_", "比牌", purple, 170, 72, 30, np);
    button(z + "operate/add_", "加注", orange, 170, 72, 30, np);
    button(z + "operate/follow_", "跟注", green, 170, 72, 30, np);
    button(z + "operate/all_in_", "全押", red, 170, 72, 30, np);
    button(z + "operate/guzhuyizhi_", "孤注一掷", red, 170, 72, 26, np);
    button(z + "operate/follow_all_", "跟到底", green, 150, 60, 24, np);
    const char* const n[3] = {"normal", nullptr, nullptr};
    // The suffix follows without an underscore, so the file is "follow_all_canclenormal.png"; with
    // two null entries it is the one state drawn.
    button(z + "operate/follow_all_cancle", "取消跟到底", kGrey, 150, 60, 22, n);
    picture(z + "operate/bg_addsocre.png", 1150, 130, [](cairo_t* cr) {
        panel(cr, 0, 0, 1150, 130, 20, hex(0x15283A), hex(0xC9A54B), 3);
    });
    // The underscore belongs to the suffix here, because the base ends in the multiple:
    // "btn_addscore_x5" + "_n".
    const char* const multiple[3] = {"_n", "_d", "_disable"};
    for (int k : {1, 2, 3, 5, 10}) {
        button(z + "operate/btn_addscore_x" + std::to_string(k), "x" + std::to_string(k), orange, 150, 84, 30, multiple);
    }
    picture(z + "toast_frame.png", 60, 60, [](cairo_t* cr) { panel(cr, 0, 0, 60, 60, 14, hex(0x0B1620), hex(0x3A5269), 2); });
    const char* const readyStates[3] = {"n", "d", nullptr};
    button(z + "btn_ready_", "准备", green, 190, 76, 32, readyStates);
    for (const auto& [file, caption] : {std::pair{"bg_cellscore", "底注"}, std::pair{"bg_totalscore", "总注"}}) {
        // The caption takes the left end, centred on 34, and the amount has the rest of the bar.
        picture(z + file + ".png", 220, 50, [caption = caption](cairo_t* cr) {
            panel(cr, 0, 0, 220, 50, 25, hex(0x0B1620), hex(0xC9A54B), 2);
            text(cr, caption, kChinese, 20, kGold, 34, 25);
        });
    }
    picture(z + "vs.png", 160, 110, [red](cairo_t* cr) { outlined(cr, "VS", 80, hex(0xFFD23F), red, 80, 55); });
    badge(z + "compareTip.png", "请选择比牌的玩家", 380, 60, purple, 30);
    badge(z + "autoOpen.png", "达到最大轮数，自动开牌", 440, 60, purple, 28);
    picture(z + "win.png", 260, 130, [red](cairo_t* cr) { outlined(cr, "赢了!", 80, hex(0xFFD23F), red, 130, 65); });
    picture(z + "tip.png", 40, 70, [](cairo_t* cr) {
        // An arrow pointing up: a head 36 wide that narrows to a shaft of 12 at height 24.
        polygon(cr, {{20, 0}, {38, 24}, {26, 24}, {26, 50}, {14, 50}, {14, 24}, {2, 24}}, hex(0xFFD23F));
    });
    // The menu bar at the top left: settings, room number and game count, dismissal.
    picture(z + "top_menu_bg.png", 640, 64, [](cairo_t* cr) { panel(cr, -20, -20, 660, 84, 20, hex(0x0B1620), hex(0x3A5269), 2); });

    // The order fixes each glyph's cell in the strip. The digits come first, then the signs, then
    // the units for ten thousand and a hundred million.
    const std::vector<std::string> amount{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "+", "-", "万", "亿"};
    // Three fonts from one list: they differ in cell size, glyph size and colours, and each gets
    // its own strip and .fnt file.
    bitmapFont(z + "font/2", amount, 22, 30, 24, kWhite, kBlack);
    bitmapFont(z + "font/dz", amount, 34, 46, 40, hex(0xFFD23F), hex(0x8A2A00));
    bitmapFont(z + "font/userbet", amount, 20, 26, 22, kWhite, kBlack);

    jpeg(z + "gameEnd/game_end.jpg", 1000, 700, [](cairo_t* cr) {
        colour(cr, hex(0x15283A));
        cairo_paint(cr);
        roundRect(cr, 6, 6, 988, 688, 20);
        colour(cr, hex(0xC9A54B));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    picture(z + "gameEnd/translucence_bg.png", 900, 70, [](cairo_t* cr) { panel(cr, 0, 0, 900, 70, 14, hex(0x24425E), hex(0x3A5269), 2); });
    picture(z + "gameEnd/button_bg.png", 900, 90, [](cairo_t* cr) { panel(cr, 0, 0, 900, 90, 14, hex(0x24425E), hex(0x3A5269), 2); });
    button(z + "gameEnd/btn_continue_", "继续", green, 200, 70, 30, np);
    button(z + "gameEnd/btn_share2_", "分享", blue, 200, 70, 30, np);
    picture(z + "bg/game_end_cards_bg.png", 847, 90, [](cairo_t* cr) { panel(cr, 0, 0, 847, 90, 12, hex(0x1E3B52), hex(0x3A5269), 2); });
    for (const auto& [file, ink] : {std::pair{"end_num_win", 0xFFD23F}, std::pair{"end_num_lose", 0x9FC3E6}}) {
        // Eleven cells of 28: the sign in cell 0 and digit `d` in cell d + 1, so "0" is centred at
        // 28 + 14 = 42.
        picture(z + "fonts/" + file + ".png", 28 * 11, 28, [ink = ink](cairo_t* cr) {
            // The first glyph, "/", is the sign: plus for a win, minus for a loss.
            const bool win = ink == 0xFFD23F;
            text(cr, win ? "+" : "-", kLatin, 24, hex(ink), 14, 14);
            for (int d = 0; d < 10; ++d) {
                text(cr, std::to_string(d), kLatin, 24, hex(ink), 28 * (d + 1) + 14, 14);
            }
        });
    }
    picture(z + "gameEnd/girl_win.png", 70, 70, [red](cairo_t* cr) { outlined(cr, "胜", 52, hex(0xFFD23F), red, 35, 35); });
    picture(z + "gameEnd/girl_lose.png", 70, 70, [](cairo_t* cr) { outlined(cr, "负", 52, hex(0x9FC3E6), hex(0x24425E), 35, 35); });
}


// ---- Zha Jin Hua: the table's room side (menu icons, voice and chat, dialogs, table list) ----

void drawZjhRoomArt()
{
    // Like `drawZjhArt`, with fixed paths and so for the first pass at scale 1.
    const std::string z = "wrzjh/";
    const Rgb green = hex(0x3FA34D);
    const Rgb blue = hex(0x2F80C8);
    const Rgb red = hex(0xC8453A);
    const Rgb orange = hex(0xF08A24);
    const char* const np[3] = {"normal", "pressed", nullptr};

    // Menu icons: three levels of signal and battery.
    for (int level = 1; level <= 3; ++level) {
        picture(z + "wifi_" + std::to_string(level) + ".png", 40, 32, [level](cairo_t* cr) {
            for (int bar = 0; bar < 3; ++bar) {
                // The bars begin at 24, 16 and 8 with heights of 6, 14 and 22, so each ends at 30.
                roundRect(cr, 4 + bar * 12, 24 - bar * 8, 8, 6 + bar * 8, 2);
                colour(cr, bar < level ? kWhite : hex(0x5B6770));
                cairo_fill(cr);
            }
        });
        picture(z + "battery_" + std::to_string(level) + ".png", 48, 28, [level](cairo_t* cr) {
            panel(cr, 2, 4, 38, 20, 4, hex(0x0B1620), kWhite, 2);
            cairo_rectangle(cr, 41, 10, 4, 8);
            colour(cr, kWhite);
            cairo_fill(cr);
            // 10, 20 or 30 wide from x = 6: at level 3 the charge ends at 36, just inside the
            // shell's right edge.
            cairo_rectangle(cr, 6, 8, 10.0 * level, 12);
            colour(cr, level == 1 ? hex(0xC8453A) : hex(0x5CE07A));
            cairo_fill(cr);
        });
    }
    button(z + "setting_btn_", "设置", blue, 90, 50, 24, kNd);
    button(z + "btn_dismiss_", "解散", red, 90, 50, 24, np);
    button(z + "button/btn_weixin_", "邀请微信好友", green, 260, 80, 30, np);
    // The one button here that has a disabled picture too.
    const char* const talk[3] = {"normal", "pressed", "disable"};
    button(z + "button/btn_talk_", "聊天", blue, 90, 70, 26, talk);
    for (int pressed = 0; pressed < 2; ++pressed) {
        picture(z + "button/btn_sound_record_" + (pressed ? "pressed" : "normal") + ".png", 90, 90, [pressed](cairo_t* cr) {
            cairo_arc(cr, 45, 45, 42, 0, 2 * M_PI);
            colour(cr, pressed ? hex(0x1F5F9A) : hex(0x2F80C8));
            cairo_fill_preserve(cr);
            colour(cr, kWhite);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            // The microphone: a filled capsule, an arc below it as the holder and a short stem.
            // The white and the line width set for the rim still hold, and the stroke before has
            // emptied the path.
            roundRect(cr, 36, 20, 18, 32, 9);
            cairo_fill(cr);
            // Heights grow downwards, so angles from 0.1 to 0.9 of pi give the lower part of the
            // circle.
            cairo_arc(cr, 45, 44, 16, 0.1 * M_PI, 0.9 * M_PI);
            cairo_stroke(cr);
            cairo_move_to(cr, 45, 60);
            cairo_line_to(cr, 45, 70);
            cairo_stroke(cr);
        });
    }
    recordBubble(z + "record_time_bg.png");
    noticeBar(z + "notice/notice.png");
    picture(z + "chat/self_chat_pro.png", 90, 60, [](cairo_t* cr) { panel(cr, 0, 0, 90, 60, 16, kWhite, hex(0x5B6770), 3); });
    // The strips without the chat panel, as the Zha Jin Hua table shares that panel with Pao De
    // Kuai.
    expressionStrips(z + "chat/anim/");

    drawDismissArt("wrzjh", 660);

    // Player card and leave dialog.
    picture(z + "personal_info_bg.png", 240, 110, [](cairo_t* cr) { panel(cr, 0, 0, 240, 110, 16, kBoard, kBoardEdge, 3); });
    board(z + "leave/leave_bj.png", 680, 362, 0);
    closeButton(z + "leave/close_btn_", "n", "d");
    button(z + "leave/leave_close_btn_", "强行退出", red, 200, 70, 28, kNd);
    button(z + "leave/leave_next_btn_", "下局退出", green, 200, 70, 28, kNd);

    // Settings: the board, the captions left of the bars, the bars with their thumb, the on and
    // off buttons either side of each bar.
    board(z + "setting/im_bg.png", 900, 460, 90);
    closeButton(z + "setting/btn_exit_", "normal", "pressed");
    button(z + "setting/btn_dismiss_", "申请解散", red, 220, 70, 28, np);
    caption(z + "setting/setting_title.png", "设置", 200, 64, 42, kGold, hex(0x5A3A0A));
    // Centred on the music bar; the effects caption 100 below it.
    picture(z + "setting/music_select_bg.png", 100, 260, [](cairo_t* cr) {
        text(cr, "音乐", kChinese, 28, kWhite, 50, 130);
        text(cr, "音效", kChinese, 28, kWhite, 50, 230);
    });
    picture(z + "setting/slide_bar_bg.png", 260, 22, [](cairo_t* cr) { panel(cr, 0, 0, 260, 22, 11, hex(0x44515E), kBoardEdge, 2); });
    // As large as its background, so that the filled part can be cut at the thumb.
    picture(z + "setting/slide_bar.png", 260, 22, [orange](cairo_t* cr) { panel(cr, 0, 0, 260, 22, 11, orange, kGold, 2); });
    picture(z + "setting/slide_button.png", 44, 44, [](cairo_t* cr) {
        cairo_arc(cr, 22, 22, 19, 0, 2 * M_PI);
        colour(cr, kWhite);
        cairo_fill_preserve(cr);
        colour(cr, hex(0x5B6770));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    // These two stand for off and on; each still has a normal and a pressed file.
    button(z + "setting/btn_close_", "关", hex(0x5B6770), 60, 46, 22, kNd);
    button(z + "setting/btn_open_", "开", green, 60, 46, 22, kNd);

    // Final settlement: title, exit, the player panel, the owner and winner marks, ornaments.
    picture(z + "gameEnd/game_end_name.png", 420, 86, [](cairo_t* cr) {
        panel(cr, 0, 0, 420, 86, 30, hex(0xD8452F), kGold, 4);
        outlined(cr, "总结算", 48, kWhite, hex(0x6E1E14), 210, 43);
    });
    button(z + "gameEnd/btn_exit_", "离开", red, 180, 64, 28, np);
    picture(z + "gameEnd/cards_bg.png", 338, 648, [](cairo_t* cr) {
        panel(cr, 0, 0, 338, 648, 24, hex(0x2C4257), kBoardEdge, 4);
        roundRect(cr, 20, 20, 298, 150, 16);
        colour(cr, kBlack, 0.3);
        cairo_fill(cr);
        for (int k = 0; k < 3; ++k) {
            // The bracket is a height counted from the bottom and 648 minus it turns it round,
            // less 20 for half a stripe. The tops come out at 258, 309 and 360, the same step of
            // 51 as in the other settlement.
            roundRect(cr, 20, 648 - (324 + 46 - 51 * k) - 20, 298, 40, 12);
            colour(cr, kWhite, 0.08);
            cairo_fill(cr);
        }
    });
    badge(z + "gameEnd/endfangzhu.png", "房主", 90, 40, orange, 24);
    badge(z + "gameEnd/game_end_winner.png", "大赢家", 120, 46, hex(0xD8452F), 26);
    // Plain translucent black across the full width, without corners, so that it can span the
    // screen.
    picture(z + "bg/translucence_bg.png", 1280, 90, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 1280, 90);
        colour(cr, kBlack, 0.35);
        cairo_fill(cr);
    });
    // A corner ornament: two gold strokes along the lower left corner.
    picture(z + "bg/widget.png", 70, 70, [](cairo_t* cr) {
        colour(cr, hex(0xC9A54B));
        cairo_set_line_width(cr, 4);
        // Each stroke is one open path of two lines that meet in the lower left corner, the thin
        // one set 8 inside the thick one.
        cairo_move_to(cr, 6, 10);
        cairo_line_to(cr, 6, 64);
        cairo_line_to(cr, 60, 64);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, 14, 24);
        cairo_line_to(cr, 14, 56);
        cairo_line_to(cr, 46, 56);
        cairo_stroke(cr);
    });

    // Table list: background, buttons, digits, lock, separator; the password dialog.
    picture(z + "table/table_bg.png", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x123B2A));
        cairo_paint(cr);
        cairo_rectangle(cr, 0, 0, 1280, 200);
        colour(cr, kBlack, 0.3);
        cairo_fill(cr);
        const std::pair<const char*, double> heads[] = {{"桌号", 200}, {"最低分", 630}, {"人数", 846}};
        for (const auto& [label, x] : heads) {
            // 555 is measured from the bottom, so the heads stand at 245 from the top, below the
            // darkened band that ends at 200.
            text(cr, label, kChinese, 26, kGold, x, 800 - 555);
        }
    });
    button(z + "table/btn_back_", "返回", blue, 130, 64, 28, kNd);
    button(z + "table/btn_quick_enter_", "快速加入", green, 170, 70, 28, kNd);
    button(z + "table/btn_newroom_", "创建房间", orange, 170, 70, 28, kNd);
    button(z + "table/btn_enter_", "进入", green, 150, 56, 28, kNd);
    digits(z + "table/table_number.png", 20, 27, kGold, 24);
    // The slash between two numbers, as high as the digits of the strip above, 27.
    picture(z + "table/xiegang.png", 14, 27, [](cairo_t* cr) {
        cairo_move_to(cr, 12, 2);
        cairo_line_to(cr, 2, 25);
        colour(cr, kGold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    picture(z + "table/lock.png", 30, 34, [](cairo_t* cr) {
        // The shackle is an upper half circle that ends at height 13, where the body begins; the
        // body is drawn later and covers its ends.
        cairo_arc(cr, 15, 13, 8, M_PI, 2 * M_PI);
        colour(cr, kGold);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        panel(cr, 3, 13, 24, 19, 4, kGold, darker(kGold, 0.5), 2);
    });
    picture(z + "table/line_fenge.png", 1100, 4, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 1, 1100, 2);
        colour(cr, hex(0x3A5269));
        cairo_fill(cr);
    });
    // The same set of files as `passwordArt` writes, but less than half as large, which is why
    // that function is not used here.
    board(z + "table/inputpassword/bg.png", 390, 240, 50);
    caption(z + "table/inputpassword/label_newroom.png", "创建房间", 200, 44, 28, kGold, hex(0x5A3A0A));
    caption(z + "table/inputpassword/label_enterroom.png", "输入房间密码", 230, 44, 28, kGold, hex(0x5A3A0A));
    picture(z + "table/inputpassword/edit_password.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 10, kWhite, hex(0x5B6770), 2); });
    button(z + "table/inputpassword/btn_cancel_", "取消", red, 130, 54, 26, kNd);
    button(z + "table/inputpassword/btn_enter_", "进入", green, 130, 54, 26, kNd);
    button(z + "table/inputpassword/btn_new_", "创建", green, 130, 54, 26, kNd);
}

} // namespace

int main(int argc, char** argv)
{
    // The drawing takes two passes. The first has g_folder at "ddz" and the scale at 1, and
    // includes all functions with fixed paths. The second sets "zmz" and repeats those that follow
    // g_folder, each at its own scale. A function with fixed paths moved into the second pass
    // would save its pictures at the scale then set.
    return art::runArtTool(argc, argv, [] {
        drawCards();
        drawButtons();
        drawIcons();
        drawTable(1280, 800);
        drawEffects();
        drawResultArt();
        drawDismissArt();
        drawChatArt();
        drawSettingsArt();
        drawReplayArt("ddz/");
        drawReplayArt("zmz/");
        drawTableListArt();
        drawZmzTableListArt();
        drawMahjongDialogArt();
        drawZjhArt();
        drawZjhRoomArt();
        // Placed in the first pass because it needs no g_folder, and because its pictures are to
        // be saved at full size.
        drawChatArt("zmz");

        // Pao De Kuai's table at its 854 x 480 sizes.
        g_folder = "zmz";
        // Chosen to give whole pixels: a card of 136 x 190 becomes exactly 116 x 155. The two
        // factors differ slightly, so the cards are a little flatter.
        setScale(116.0 / 136.0, 155.0 / 190.0);
        drawCards();
        setScale(0.62, 0.62);
        drawButtons();
        setScale(0.7, 0.7);
        drawIcons();
        // Needed by the two functions after the table: the effect sheets must keep their cell
        // sizes, and `drawZmzDialogArt` expects 1 at its start. That function returns it to 1 as
        // well.
        setScale(1, 1);
        drawTable(854, 480);
        drawEffects();
        // Comes after `drawButtons` and `drawIcons` on purpose: it replaces a few of their files,
        // among them the menu strip, with versions at this table's dialog sizes.
        drawZmzDialogArt();
        // Back to the starting value; the scale is 1 again too, so the shared state ends as it
        // began.
        g_folder = "ddz";
    });
}
