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

std::string at(const std::string& name) { return g_folder + "/" + name; }


// ---- cards: 136 x 190, the index in the top-left 46 x 69 so that it reads in a played row ----

const int kCardW = 136;
const int kCardH = 190;

void suitShape(cairo_t* cr, int suit, double cx, double cy, double size)
{
    static const char* const glyphs[] = {"\u2666", "\u2663", "\u2665", "\u2660"};
    text(cr, glyphs[suit], "DejaVu Sans", size, suit == 0 || suit == 2 ? kRed : kBlack, cx, cy);
}

void cardBase(cairo_t* cr)
{
    panel(cr, 0, 0, kCardW, kCardH, 10, kWhite, hex(0x9AA3AD), 2);
}

// `suit` 4: the Zha Jin Hua deck's flower cards, in gold.
void drawFace(const std::string& folder, int suit, int value)
{
    static const char* const suits[] = {"diamond", "club", "heart", "spade", "flower"};
    static const char* const ranks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const std::string name = folder + suits[suit] + "_" + std::to_string(value) + ".png";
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
        const bool ten = value == 10;
        text(cr, ranks[value], ten ? "DejaVu Sans Condensed Bold" : kLatin, ten ? 30 : 36, ink, 23, 24);
        suitShape(cr, suit, 23, 56, 28);
        if (value >= 11) {
            panel(cr, 44, 40, 80, 136, 6, hex(suit == 0 || suit == 2 ? 0xFBE3E1 : 0xE4E9F0), ink, 2);
            text(cr, ranks[value], "DejaVu Serif Bold", 56, ink, 84, 92);
            suitShape(cr, suit, 84, 146, 30);
        } else {
            suitShape(cr, suit, 84, 116, 64);
        }
        // The corner again, upside down, for the hand's last card.
        cairo_save(cr);
        cairo_translate(cr, kCardW, kCardH);
        cairo_rotate(cr, M_PI);
        text(cr, ranks[value], ten ? "DejaVu Sans Condensed Bold" : kLatin, ten ? 20 : 24, ink, 16, 17);
        suitShape(cr, suit, 16, 38, 18);
        cairo_restore(cr);
    });
}

// `big`: the big joker; `flower`: the Zha Jin Hua deck's flower joker.
void drawJoker(const std::string& name, bool big, bool flower = false)
{
    picture(name, kCardW, kCardH, [&](cairo_t* cr) {
        cardBase(cr);
        const Rgb ink = big ? kRed : kBlack;
        const char* letters[] = {"J", "O", "K", "E", "R"};
        for (int i = 0; i < 5; ++i) {
            text(cr, letters[i], kLatin, 17, ink, 19, 16 + 19.0 * i);
        }
        panel(cr, 44, 40, 80, 136, 6, big || flower ? hex(0xFDE7C8) : hex(0xE4E9F0), ink, 2);
        text(cr, flower ? "花" : big ? "大" : "小", kChinese, 44, ink, 84, 80);
        text(cr, "王", kChinese, 44, ink, 84, 130);
    });
}

void drawBack(const std::string& name)
{
    picture(name, kCardW, kCardH, [](cairo_t* cr) {
        panel(cr, 0, 0, kCardW, kCardH, 10, hex(0x1F5FA8), kWhite, 4);
        colour(cr, hex(0x3C7CC8));
        for (int y = 18; y < kCardH - 10; y += 20) {
            for (int x = 18 + (y / 20 % 2) * 10; x < kCardW - 10; x += 20) {
                cairo_move_to(cr, x, y - 6);
                cairo_line_to(cr, x + 6, y);
                cairo_line_to(cr, x, y + 6);
                cairo_line_to(cr, x - 6, y);
                cairo_close_path(cr);
            }
        }
        cairo_fill(cr);
        roundRect(cr, 11, 11, kCardW - 22, kCardH - 22, 6);
        colour(cr, kWhite);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

// A deck in `folder`: the four suits, the jokers and the back (`flowers`: the flower cards too).
void drawDeck(const std::string& folder, bool flowers)
{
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
    picture(at("lord/card/card_selected.png"), kCardW, kCardH, [](cairo_t* cr) {
        roundRect(cr, 0, 0, kCardW, kCardH, 10);
        colour(cr, hex(0x2A4B8C), 0.38);
        cairo_fill(cr);
    });
    picture(at("lord/card/card_lord_flag.png"), 44, 44, [](cairo_t* cr) {
        panel(cr, 0, 0, 44, 44, 8, kGold, hex(0xA0521C), 2);
        text(cr, "地", kChinese, 26, hex(0x7A2E0E), 22, 22);
    });
}

// ---- buttons: normal, pressed (darker) and disabled (grey), with the caption ----


const char* const kNdDisable[3] = {"n", "d", "disable"};
const char* const kNd[3] = {"n", "d", nullptr};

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
    const char* const dismiss[3] = {"normal", "pressed", nullptr};
    button(at("lord/btn_dismiss_"), "解散房间", red, 180, 64, 26, dismiss);
    button(at("button/btn_sound_record_"), "语音", blue, 80, 80, 24, dismiss);
    for (int i = 0; i < 2; ++i) {
        picture(at("lord/setBtn_") + std::to_string(i) + ".png", 64, 64, [i](cairo_t* cr) {
            panel(cr, 0, 0, 64, 64, 14, i == 0 ? hex(0x335A7E) : hex(0x24425E), hex(0x9FC3E6), 3);
            // Three bars: the menu sign (the table turns it half round).
            colour(cr, kWhite);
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
    const Rgb speech = hex(0xFFF4D6);
    const Rgb speechInk = hex(0x8A3B12);
    for (int score = 1; score <= 3; ++score) {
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
    for (int n = 0; n <= 3; ++n) {
        badge(at("lord/leave_card_num_alert_") + std::to_string(n) + ".png", std::to_string(n), 34, 34, hex(0xD8452F), 24);
    }
    digits(at("lord/alarm_num.png"), 11, 14, kBlack, 14);
    if (g_folder == "ddz") {
        digits("wrzjh/alarm_num.png", 11, 14, kBlack, 14);
    }
    digits(at("lord/score_num.png"), 18, 19, kGold, 19);
    digits(at("lord/leave_card_num.png"), 13, 16, kWhite, 16);

    std::vector<std::string> clocks{at("lord/alarm_btn.png")};
    if (g_folder == "ddz") {
        clocks.push_back("wrzjh/alarm_btn.png");
    }
    for (const std::string& clock : clocks) {
        picture(clock, 64, 72, [](cairo_t* cr) {
            colour(cr, hex(0x8A3B12));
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
        const std::string file = name;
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
        cairo_rectangle(cr, 24, 22, 42, 32);
        cairo_fill(cr);
        colour(cr, hex(0x4D5D6B));
        cairo_arc(cr, 36, 38, 5, 0, 2 * M_PI);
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
            polygon(cr, {{4, 36}, {8, 8}, {20, 22}, {30, 4}, {40, 22}, {52, 8}, {56, 36}}, kGold);
        });
    }
    for (int i = 0; i < 3; ++i) {
        picture(at("chat/record_playing_") + std::to_string(i) + ".png", 50, 45, [i](cairo_t* cr) {
            panel(cr, 0, 0, 50, 45, 12, kWhite, hex(0x2F80C8), 2);
            colour(cr, hex(0x2F80C8));
            cairo_set_line_width(cr, 3);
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
                if (woman) {
                    colour(cr, hex(0x4A2A1E));
                    cairo_arc(cr, 45, 38, 24, M_PI, 2 * M_PI);
                    cairo_rectangle(cr, 21, 38, 48, 26);
                    cairo_fill(cr);
                }
                colour(cr, hex(0xF3DCC2));
                cairo_arc(cr, 45, 36, 18, 0, 2 * M_PI);
                cairo_fill(cr);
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
        panel(cr, 0, -20, 534, 144, 26, hex(0x173247), hex(0x4F7FA3), 3);
    });
    picture(at("lord/top_menu_bg.png"), 80, 170, [](cairo_t* cr) { panel(cr, 0, 0, 80, 170, 14, hex(0x173247), hex(0x4F7FA3), 3); });
    picture(at("lord/toast_frame.png"), 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 12, hex(0x000000), hex(0x555555), 2); });
    for (int level = 1; level <= 3; ++level) {
        picture(at("lord/battery_") + std::to_string(level) + ".png", 44, 22, [level](cairo_t* cr) {
            panel(cr, 0, 0, 40, 22, 4, hex(0x102A3C), kWhite, 2);
            cairo_rectangle(cr, 40, 7, 4, 8);
            colour(cr, kWhite);
            cairo_fill(cr);
            colour(cr, level == 1 ? kRed : hex(0x63D26B));
            cairo_rectangle(cr, 4, 4, 10.7 * level, 14);
            cairo_fill(cr);
        });
    }
    picture(at("lord/game_logo.png"), 360, 120, [](cairo_t* cr) {
        text(cr, "斗地主", kChinese, 84, hex(0x2B7A4E), 180, 60);
    });
}

// One opaque picture saved as the JPEG a screen names: drawn like `picture`, then encoded.
void jpeg(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    saveJpeg(surface, name);
    cairo_surface_destroy(surface);
}

void drawTable(int w, int h)
{
    // The felt: one flat colour with a lighter oval in the middle, as the JPEG the table names.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    {
        colour(cr, hex(0x1E6B45));
        cairo_paint(cr);
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h * 0.475);
        cairo_scale(cr, w * 0.4375, h * 0.375);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        colour(cr, hex(0x23794F));
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    saveJpeg(surface, at("lord/bg.jpg"));
    if (g_folder != "ddz") {
        save(surface, at("lord/bg.png"));
    }
    cairo_surface_destroy(surface);
}

// ---- effects ----

void burst(cairo_t* cr, double cx, double cy, double radius, int points, Rgb fill)
{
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

void drawEffects()
{
    for (int frame = 1; frame <= 11; ++frame) {
        picture(at("lord/anim/lord_anim_bomb_frame") + std::to_string(frame) + ".png", 335, 294, [frame](cairo_t* cr) {
            const double grow = 0.35 + 0.065 * frame;
            const double fade = frame <= 8 ? 1.0 : 1.0 - (frame - 8) * 0.28;
            cairo_push_group(cr);
            burst(cr, 167, 147, 140 * grow, 12, hex(0xF6A21E));
            burst(cr, 167, 147, 95 * grow, 10, hex(0xFCE46A));
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, fade);
            if (frame >= 3 && frame <= 9) {
                outlined(cr, "炸弹", 64, kWhite, hex(0xB5301A), 167, 147);
            }
        });
    }
    picture(at("lord/anim/lord_anim_plane.png"), 300, 130, [](cairo_t* cr) {
        polygon(cr, {{10, 65}, {60, 45}, {260, 50}, {290, 65}, {260, 80}, {60, 85}}, hex(0xE8EEF3));
        polygon(cr, {{120, 50}, {170, 5}, {190, 5}, {170, 50}}, hex(0x2F80C8));
        polygon(cr, {{120, 80}, {170, 125}, {190, 125}, {170, 80}}, hex(0x2F80C8));
        outlined(cr, "飞机", 30, hex(0xD8452F), kWhite, 200, 65);
    });
    picture(at("lord/anim/lord_anim_rocket.png"), 120, 368, [](cairo_t* cr) {
        polygon(cr, {{60, 4}, {100, 90}, {100, 280}, {20, 280}, {20, 90}}, hex(0xD8452F));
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
        cairo_arc(cr, 172, 156, 140, 0, 2 * M_PI);
        cairo_stroke(cr);
    });
    for (int frame = 1; frame <= 31; ++frame) {
        picture(at("lord/anim/lord_anim_spring_") + std::to_string(frame) + ".png", 344, 312, [frame](cairo_t* cr) {
            // Petals drifting outwards.
            for (int i = 0; i < 8; ++i) {
                const double angle = i * M_PI / 4 + frame * 0.05;
                const double r = 30 + frame * 4.0;
                colour(cr, hex(i % 2 == 0 ? 0xF7A6C1 : 0xFCE46A), 1.0 - frame / 34.0);
                cairo_arc(cr, 172 + r * std::cos(angle), 156 + r * std::sin(angle), 9, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        });
    }
    // Sheets: cells read from the second one on, so there is one cell more than frames.
    auto sheet = [](const std::string& name, int cw, int ch, int perRow, int frames, const char* caption, Rgb fill) {
        const int cells = frames + 1;
        const int rows = (cells + perRow - 1) / perRow;
        picture(name, cw * perRow, ch * rows, [&](cairo_t* cr) {
            for (int cell = 1; cell < cells; ++cell) {
                const double x = (cell % perRow) * cw;
                const double y = (cell / perRow) * ch;
                const double t = static_cast<double>(cell) / frames;
                cairo_save(cr);
                cairo_rectangle(cr, x, y, cw, ch);
                cairo_clip(cr);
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

const Rgb kBoard = hex(0x23303C);
const Rgb kBoardEdge = hex(0x9FC3E6);
const Rgb kParchment = hex(0xF4E7C8);
const Rgb kParchmentEdge = hex(0x9C6B2F);

// A dialog board: a dark panel with a lighter header band.
void board(const std::string& name, int w, int h, int header = 0, Rgb fill = kBoard, Rgb edge = kBoardEdge)
{
    picture(name, w, h, [=](cairo_t* cr) {
        panel(cr, 0, 0, w, h, 24, fill, edge, 4);
        if (header > 0) {
            roundRect(cr, 10, 10, w - 20, header, 16);
            colour(cr, kWhite, 0.10);
            cairo_fill(cr);
        }
    });
}

// A caption drawn as a picture (dialog titles, labels).
void caption(const std::string& name, const std::string& s, int w, int h, double px, Rgb ink, Rgb edge)
{
    picture(name, w, h, [&](cairo_t* cr) { outlined(cr, s, px, ink, edge, w / 2.0, h / 2.0); });
}

// Normal and pressed states of a button under the given two suffixes.
void button2(const std::string& base, const char* normal, const char* pressed, const std::string& label, Rgb fill,
             int w, int h, double px)
{
    const char* const states[3] = {normal, pressed, nullptr};
    button(base, label, fill, w, h, px, states);
}

// An X from (from, from) to (to, to) in the current colour.
void cross(cairo_t* cr, double from, double to, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, from, from);
    cairo_line_to(cr, to, to);
    cairo_move_to(cr, to, from);
    cairo_line_to(cr, from, to);
    cairo_stroke(cr);
}

void closeButton(const std::string& base, const char* normal, const char* pressed)
{
    for (int i = 0; i < 2; ++i) {
        picture(base + (i == 0 ? normal : pressed) + ".png", 64, 64, [i](cairo_t* cr) {
            cairo_arc(cr, 32, 32, 29, 0, 2 * M_PI);
            colour(cr, i == 0 ? hex(0xC8453A) : hex(0x8E2F27));
            cairo_fill_preserve(cr);
            colour(cr, kWhite);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cross(cr, 20, 44, 6);
        });
    }
}

// A round face with eyes and a mouth; `mood` picks the mouth and the colour.
void face(cairo_t* cr, double cx, double cy, double r, int mood)
{
    static const unsigned colours[] = {0xF6C343, 0xF08A24, 0xE05B5B, 0x6FB7E9, 0x8BCB5A, 0xC08BE0};
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    colour(cr, hex(colours[mood % 6]));
    cairo_fill_preserve(cr);
    colour(cr, darker(hex(colours[mood % 6]), 0.55));
    cairo_set_line_width(cr, r / 14);
    cairo_stroke(cr);
    colour(cr, kBlack);
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * r * 0.35, cy - r * 0.2, r * 0.1, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, r / 10);
    if (mood % 3 == 0) {
        cairo_arc(cr, cx, cy + r * 0.05, r * 0.45, 0.15 * M_PI, 0.85 * M_PI);
    } else if (mood % 3 == 1) {
        cairo_arc_negative(cr, cx, cy + r * 0.65, r * 0.4, -0.2 * M_PI, -0.8 * M_PI);
    } else {
        cairo_arc(cr, cx, cy + r * 0.4, r * 0.18, 0, 2 * M_PI);
    }
    cairo_stroke(cr);
}

void drawResultArt()
{
    const Rgb red = hex(0xC8453A);
    const Rgb green = hex(0x3FA34D);
    struct Title {
        const char* file;
        const char* text;
        Rgb fill;
    };
    const Title titles[] = {{"lord_win", "地主胜利", hex(0xD8452F)},
                            {"lord_lose", "地主失败", hex(0x5B6770)},
                            {"farmer_win", "农民胜利", hex(0x3FA34D)},
                            {"farmer_lose", "农民失败", hex(0x5B6770)}};
    for (const Title& t : titles) {
        // The numbers go on the lower band, right of each caption; the multiple past the right edge.
        picture(std::string("ddz/lord/result/") + t.file + ".png", 620, 200, [&](cairo_t* cr) {
            panel(cr, 0, 0, 620, 200, 26, t.fill, darker(t.fill, 0.5), 4);
            outlined(cr, t.text, 64, kWhite, darker(t.fill, 0.4), 310, 64);
            roundRect(cr, 12, 124, 596, 64, 18);
            colour(cr, kBlack, 0.35);
            cairo_fill(cr);
            const std::pair<const char*, double> captions[] = {{"叫分", 46}, {"炸弹", 232}, {"春天", 410}, {"倍数", 570}};
            for (const auto& [label, x] : captions) {
                text(cr, label, kChinese, 26, kWhite, x, 156);
            }
        });
    }
    digits("ddz/lord/result/win_num.png", 22, 33, kGold, 30);
    digits("ddz/lord/result/lose_num.png", 24, 33, hex(0x8FB4D9), 30);
    caption("ddz/lord/result/add.png", "+", 26, 33, 30, kGold, darker(kGold, 0.4));
    caption("ddz/lord/result/decrease.png", "-", 26, 33, 34, hex(0x8FB4D9), hex(0x23303C));
    button("ddz/lord/result/btn_exit_", "离开", red, 200, 76, 32, kNd);
    button("ddz/lord/result/btn_continue_", "继续", green, 200, 76, 32, kNd);

    jpeg("ddz/gameEnd/game_end.jpg", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x1B2A3A));
        cairo_paint(cr);
        for (int i = 0; i < 12; ++i) {
            cairo_move_to(cr, 640, 400);
            cairo_arc(cr, 640, 400, 900, i * M_PI / 6, i * M_PI / 6 + M_PI / 12);
            cairo_close_path(cr);
            colour(cr, kWhite, 0.04);
            cairo_fill(cr);
        }
    });
    picture("ddz/gameEnd/game_end_name.png", 420, 86, [](cairo_t* cr) {
        panel(cr, 0, 0, 420, 86, 30, hex(0xD8452F), kGold, 4);
        outlined(cr, "总结算", 48, kWhite, hex(0x6E1E14), 210, 43);
    });
    picture("ddz/gameEnd/button_bg.png", 1280, 100, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 1280, 100);
        colour(cr, kBlack, 0.45);
        cairo_fill(cr);
    });
    button2("ddz/gameEnd/btn_share_", "normal", "pressed", "分享", hex(0x3FA34D), 200, 72, 30);
    button2("ddz/gameEnd/btn_exit_", "normal", "pressed", "离开", hex(0xC8453A), 200, 72, 30);
    // A column: the head frame top left, name and ID beside it, four counters with their
    // captions, the total at the foot.
    picture("ddz/gameEnd/cards_bg.png", 360, 520, [](cairo_t* cr) {
        panel(cr, 0, 0, 360, 520, 24, hex(0x2C4257), kBoardEdge, 4);
        const char* const labels[] = {"炸弹数", "最高得分", "连胜次数", "胜局数"};
        for (int i = 0; i < 4; ++i) {
            const double y = 140 + 51 * i;
            roundRect(cr, 20, y - 20, 320, 40, 12);
            colour(cr, kWhite, 0.08);
            cairo_fill(cr);
            text(cr, labels[i], kChinese, 24, hex(0xCFE0F0), 100, y);
        }
        roundRect(cr, 20, 430, 320, 72, 16);
        colour(cr, kBlack, 0.3);
        cairo_fill(cr);
    });
    picture("ddz/gameEnd/head_bg.png", 84, 84, [](cairo_t* cr) { panel(cr, 0, 0, 84, 84, 14, hex(0x335A7E), kGold, 4); });
    badge("ddz/gameEnd/game_end_winner.png", "大赢家", 120, 46, hex(0xD8452F), 26);
    picture("ddz/gameEnd/crown.png", 70, 48, [](cairo_t* cr) {
        polygon(cr, {{4, 44}, {8, 10}, {22, 28}, {35, 4}, {48, 28}, {62, 10}, {66, 44}}, kGold);
    });
    for (const auto& [file, male] : {std::pair{"ddz/figure/figure_5.png", true}, std::pair{"ddz/figure/figure_0.png", false}}) {
        picture(file, 90, 90, [male = male](cairo_t* cr) {
            panel(cr, 0, 0, 90, 90, 14, male ? hex(0x2F80C8) : hex(0xD86A9A), kWhite, 3);
            outlined(cr, male ? "男" : "女", 46, kWhite, hex(0x23303C), 45, 46);
        });
    }
}

// The dismissal vote and refusal of a game's folder ("<game>/dismissTip/", "<game>/noDismissTip/").
// `height` makes room for the rows of four chairs.
void drawDismissArt(const std::string& game, int height = 560)
{
    board(game + "/dismissTip/view_bg.png", 860, height, 110);
    caption(game + "/dismissTip/apply_dismiss.png", "申请解散房间", 380, 70, 44, kGold, hex(0x5A3A0A));
    button2(game + "/dismissTip/btn_confirm_", "normal", "pressed", "同意", hex(0x3FA34D), 190, 72, 30);
    button2(game + "/dismissTip/btn_cancel_", "normal", "pressed", "拒绝", hex(0xC8453A), 190, 72, 30);
    picture(game + "/dismissTip/time_bg.png", 110, 64, [](cairo_t* cr) { panel(cr, 0, 0, 110, 64, 20, kParchment, kParchmentEdge, 3); });
    board(game + "/noDismissTip/view_bg.png", 800, 640, 100);
    caption(game + "/noDismissTip/apply_noDismissTip.png", "解散失败", 300, 64, 40, kGold, hex(0x5A3A0A));
    button2(game + "/noDismissTip/btn_confirm_", "normal", "pressed", "确定", hex(0x3FA34D), 180, 64, 28);
}

// The chat panel of a game: its board and close button, tabs, lists, emoticons, expression strips,
// the speech bubbles and the recording countdown.
void drawChatArt(const std::string& chat, const std::string& common, const std::string& recordTime)
{
    board(common + "bg_common.png", 740, 475, 0);
    closeButton(common + "btn_close_", "n", "d");
    const std::pair<const char*, const char*> tabs[] = {{"biaoqing", "表情"}, {"chat", "短语"}, {"chat_word", "文字"}};
    for (const auto& [file, label] : tabs) {
        for (int on = 0; on < 2; ++on) {
            picture(chat + file + (on ? "_n" : "_d") + ".png", 200, 60, [on, label = label](cairo_t* cr) {
                panel(cr, 0, 0, 200, 70, 18, on ? hex(0xE9762B) : hex(0x3A4D60), on ? kGold : kBoardEdge, 3);
                outlined(cr, label, 28, kWhite, hex(0x1A1A1A), 100, 32);
            });
        }
    }
    picture(chat + "chat_bg.png", 620, 340, [](cairo_t* cr) { panel(cr, 0, 0, 620, 340, 18, hex(0x1A2530), kBoardEdge, 2); });
    picture(chat + "biaoqing_bg.png", 650, 340, [](cairo_t* cr) { panel(cr, 0, 0, 650, 340, 18, hex(0x1A2530), kBoardEdge, 2); });
    picture(chat + "chat_item.png", 600, 48, [](cairo_t* cr) { panel(cr, 0, 0, 600, 48, 12, kParchment, kParchmentEdge, 2); });
    button2(chat + "btn_send_chat_", "normal", "pressed", "发送", hex(0x3FA34D), 170, 64, 28);
    for (int n = 1; n <= 18; ++n) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            picture(chat + "biaoqing/" + std::to_string(n) + (pressed ? "a" : "") + ".png", 90, 90, [n, pressed](cairo_t* cr) {
                if (pressed) {
                    panel(cr, 0, 0, 90, 90, 16, hex(0x3A4D60), kGold, 3);
                }
                face(cr, 45, 45, 36, n - 1);
            });
        }
    }
    // The expressions: strips of 100 x 100 frames; the face bobs and grows from frame to frame.
    const int frames[] = {2, 4, 9, 3, 4, 7, 8, 8, 6, 6, 5, 4, 4, 2, 2, 7, 4, 7};
    for (int i = 0; i < 18; ++i) {
        picture(chat + "anim/" + std::to_string(i) + ".png", 100 * frames[i], 100, [i, &frames](cairo_t* cr) {
            for (int f = 0; f < frames[i]; ++f) {
                face(cr, 100 * f + 50, 50 + (f % 2 == 0 ? -4 : 4), 34 + 6 * (f % 3), i);
            }
        });
    }
    const std::pair<const char*, int> bubbles[] = {{"self_chat_pro", 0}, {"next_chat_pro", 1}, {"pre_chat_pro", 2}};
    for (const auto& [file, tail] : bubbles) {
        picture(chat + file + ".png", 90, 60, [tail = tail](cairo_t* cr) {
            panel(cr, 0, 0, 90, 60, 16, kWhite, hex(0x5B6770), 3);
            (void)tail;
        });
    }
    picture(recordTime, 200, 200, [](cairo_t* cr) {
        panel(cr, 0, 0, 200, 200, 30, kBoard, kBoardEdge, 3);
        roundRect(cr, 80, 40, 40, 70, 20);
        colour(cr, kWhite, 0.5);
        cairo_fill(cr);
    });
}

void drawSettingsArt()
{
    caption("ddz/setting/title.png", "设置", 200, 64, 42, kGold, hex(0x5A3A0A));
    // The rows of the dialog: a stripe under each caption, the boxes at the right end.
    picture("ddz/setting/setting_bg.png", 600, 300, [](cairo_t* cr) {
        const std::pair<const char*, double> rows[] = {{"音量", 22}, {"关闭背景音乐", 90}, {"关闭游戏音效", 165}, {"屏蔽聊天", 250}};
        for (const auto& [label, y] : rows) {
            roundRect(cr, 0, y - 18, 600, 36, 12);
            colour(cr, kWhite, 0.08);
            cairo_fill(cr);
            text(cr, label, kChinese, 26, kWhite, 20, y - 14, false);
        }
        text(cr, "静音", kChinese, 22, hex(0xCFE0F0), 462, 10, false);
    });
    picture("ddz/setting/slide_normal.png", 260, 18, [](cairo_t* cr) { panel(cr, 0, 0, 260, 18, 9, hex(0x44515E), kBoardEdge, 2); });
    picture("ddz/setting/slide_hight.png", 260, 18, [](cairo_t* cr) { panel(cr, 0, 0, 260, 18, 9, hex(0xF08A24), kGold, 2); });
    for (int i = 0; i < 2; ++i) {
        picture(std::string("ddz/setting/thumb_") + (i == 0 ? "n" : "d") + ".png", 40, 40, [i](cairo_t* cr) {
            cairo_arc(cr, 20, 20, 17, 0, 2 * M_PI);
            colour(cr, i == 0 ? kWhite : kGold);
            cairo_fill_preserve(cr);
            colour(cr, hex(0x5B6770));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        });
    }
    picture("ddz/setting/setting_button_n.png", 56, 56, [](cairo_t* cr) { panel(cr, 0, 0, 56, 56, 12, kWhite, hex(0x5B6770), 3); });
    picture("ddz/setting/setting_button_d.png", 56, 56, [](cairo_t* cr) { panel(cr, 0, 0, 56, 56, 12, hex(0xFFE7B0), kGold, 3); });
    picture("ddz/setting/setting_button_disable.png", 56, 56, [](cairo_t* cr) {
        colour(cr, hex(0xC8453A));
        cross(cr, 14, 42, 7);
    });
    picture("ddz/lord/personal_info_bg.png", 300, 170, [](cairo_t* cr) { panel(cr, 0, 0, 300, 170, 18, kBoard, kBoardEdge, 3); });
}

void drawReplayArt()
{
    // The bar's width and the buttons' keep the four buttons of the replay bar apart.
    picture("ddz/replay/btn_replay_normal_back.png", 640, 96, [](cairo_t* cr) { panel(cr, 0, 0, 640, 96, 30, kBoard, kBoardEdge, 3); });
    const std::pair<const char*, const char*> buttons[] = {
        {"manshu", "慢速"}, {"pause", "暂停"}, {"kuaishu", "快速"}, {"exit", "退出"}};
    for (const auto& [file, label] : buttons) {
        button2(std::string("ddz/replay/btn_replay_") + file + "_", "normal", "pressed", label,
                std::string(file) == "exit" ? hex(0xC8453A) : hex(0x2F80C8), 90, 64, 24);
    }
    board("zzmj/replay/replaytip_back.png", 600, 360, 0);
    caption("zzmj/replay/replaytip_top.png", "提示", 220, 64, 38, kGold, hex(0x5A3A0A));
    caption("zzmj/replay/replaytip_message.png", "确定退出回放吗？", 420, 60, 34, kWhite, hex(0x1A1A1A));
    closeButton("zzmj/replay/replaytip_close_", "normal", "pressed");
    button2("zzmj/replay/replaytip_ok_", "normal", "pressed", "确定", hex(0x3FA34D), 170, 64, 28);
    button2("zzmj/replay/replaytip_false_", "normal", "pressed", "取消", hex(0xC8453A), 170, 64, 28);
}

void drawTableListArt()
{
    jpeg("ddz/wait_distribute/wait_distribute_bg.jpg", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x17486B));
        cairo_paint(cr);
        outlined(cr, "正在为您分配座位…", 44, kWhite, hex(0x0B2233), 640, 360);
    });
    button("ddz/wait_distribute/btn_close_", "离开", hex(0xC8453A), 170, 64, 28, kNd);
    picture("ddz/table/table_bg.png", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x17486B));
        cairo_paint(cr);
        cairo_rectangle(cr, 0, 0, 1280, 110);
        colour(cr, kBlack, 0.3);
        cairo_fill(cr);
    });
    button("ddz/table/btn_back_", "返回", hex(0x2F80C8), 150, 64, 28, kNd);
    button("ddz/table/btn_quick_enter_", "快速加入", hex(0x3FA34D), 210, 64, 28, kNd);
    // A tile: the table top in the middle, the three chairs around it (positions of the list).
    for (const auto& [file, fill] : {std::pair{"ddz/table/table_free.png", hex(0x2E7D4F)}, std::pair{"ddz/table/table_play.png", hex(0x8A5A2B)}}) {
        picture(file, 300, 330, [fill = fill](cairo_t* cr) {
            cairo_save(cr);
            cairo_translate(cr, 150, 200);
            cairo_scale(cr, 100, 70);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            colour(cr, fill);
            cairo_fill_preserve(cr);
            colour(cr, kGold);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        });
    }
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
    board("ddz/table/inputpassword/bg.png", 820, 460, 110);
    caption("ddz/table/inputpassword/label_newroom.png", "创建房间", 300, 64, 40, kGold, hex(0x5A3A0A));
    caption("ddz/table/inputpassword/label_enterroom.png", "输入房间密码", 440, 64, 40, kGold, hex(0x5A3A0A));
    picture("ddz/table/inputpassword/edit_password.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 10, kWhite, hex(0x5B6770), 2); });
    button("ddz/table/inputpassword/btn_cancel_", "取消", hex(0xC8453A), 190, 72, 30, kNd);
    button("ddz/table/inputpassword/btn_enter_", "进入", hex(0x3FA34D), 190, 72, 30, kNd);
    button("ddz/table/inputpassword/btn_new_", "创建", hex(0x3FA34D), 190, 72, 30, kNd);
}

// ---- red-dragon-wild mahjong: the dialogs of its table (under "zzmj/", "setting/" and
// "commonresource/") ----

void drawMahjongDialogArt()
{
    const Rgb green = hex(0x3FA34D);
    const Rgb red = hex(0xC8453A);
    const Rgb blue = hex(0x2F80C8);
    drawDismissArt("zzmj", 640);
    drawChatArt("zzmj/chat/", "zzmj/chat/", "zzmj/sparrow/record_time_bg.png");
    picture("zzmj/toast/toast_frame.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 14, kBlack, kBoardEdge, 2); });
    picture("zzmj/sparrow/personal_info_bg.png", 200, 120, [](cairo_t* cr) { panel(cr, 0, 0, 200, 120, 16, kBoard, kBoardEdge, 3); });

    // Settings: the title strip over the board's top edge, picture captions, two sliders.
    picture("commonresource/com_titlebg.png", 320, 70, [](cairo_t* cr) { panel(cr, 0, 0, 320, 70, 30, hex(0xD8452F), kGold, 4); });
    caption("setting/set_title.png", "设置", 160, 60, 40, kWhite, hex(0x6E1E14));
    caption("setting/backmusic.png", "音乐", 160, 50, 32, kWhite, hex(0x1A1A1A));
    caption("setting/audio.png", "音效", 160, 50, 32, kWhite, hex(0x1A1A1A));
    picture("setting/set_progress_n.png", 300, 20, [](cairo_t* cr) { panel(cr, 0, 0, 300, 20, 10, hex(0x44515E), kBoardEdge, 2); });
    picture("setting/set_progress_d.png", 300, 20, [](cairo_t* cr) { panel(cr, 0, 0, 300, 20, 10, hex(0xF08A24), kGold, 2); });
    picture("setting/slider_ball.png", 40, 40, [](cairo_t* cr) {
        cairo_arc(cr, 20, 20, 17, 0, 2 * M_PI);
        colour(cr, kWhite);
        cairo_fill_preserve(cr);
        colour(cr, hex(0x5B6770));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    button2("zzmj/button/btn_exit_", "normal", "pressed", "关闭", blue, 200, 72, 30);

    // The replay bar and its buttons.
    // Low enough to stay clear of the table's centre clock above it.
    picture("zzmj/replay/btn_replay_normal_back.png", 640, 76, [](cairo_t* cr) { panel(cr, 0, 0, 640, 76, 26, kBoard, kBoardEdge, 3); });
    const std::pair<const char*, const char*> replay[] = {{"manshu", "慢速"}, {"pause", "暂停"}, {"kuaishu", "快速"}, {"exit", "退出"}};
    for (const auto& [file, label] : replay) {
        button2(std::string("zzmj/replay/btn_replay_") + file + "_", "normal", "pressed", label,
                std::string(file) == "exit" ? red : blue, 90, 64, 24);
    }

    // The final settlement: four panels side by side, five counters each.
    // The background, title strip, button strip and share button are the per-hand panel's.
    button2("zzmj/gameEnd/btn_exit_", "normal", "pressed", "离开", red, 160, 64, 28);
    picture("zzmj/gameEnd/cards_bg.png", 270, 500, [](cairo_t* cr) {
        panel(cr, 0, 0, 270, 500, 24, hex(0x1E5A43), hex(0x8FD3B0), 4);
        for (int j = 0; j < 5; ++j) {
            roundRect(cr, 14, 130 + 50 * j, 242, 40, 12);
            colour(cr, kWhite, 0.08);
            cairo_fill(cr);
        }
        roundRect(cr, 14, 380, 242, 106, 16);
        colour(cr, kBlack, 0.3);
        cairo_fill(cr);
    });
    // Drawn in the upper part of its picture, so that it sits between the last two counter rows
    // at the panel's right edge.
    picture("zzmj/gameEnd/game_end_winner.png", 96, 40, [](cairo_t* cr) {
        panel(cr, 0, 0, 96, 26, 12, hex(0xD8452F), darker(hex(0xD8452F), 0.5), 2);
        outlined(cr, "大赢家", 18, kWhite, hex(0x6E1E14), 48, 13);
    });
    for (const auto& [file, male] : {std::pair{"zzmj/sparrow/head/0.png", true}, std::pair{"zzmj/sparrow/head/50.png", false}}) {
        picture(file, 90, 90, [male = male](cairo_t* cr) {
            panel(cr, 0, 0, 90, 90, 14, male ? hex(0x2F80C8) : hex(0xD86A9A), kWhite, 3);
            outlined(cr, male ? "男" : "女", 46, kWhite, hex(0x23303C), 45, 46);
        });
    }

    // The dialogs the table never opens: leave, address warning, help pages, low-coins tip.
    const char* const npd[3] = {"normal", "pressed", "disable"};
    const char* const np[3] = {"normal", "pressed", nullptr};
    board("zzmj/leave/leave_bg.png", 560, 320, 0);
    board("zzmj/leave/confirm_bg.png", 560, 320, 0);
    button("zzmj/leave/btn_exit_", "离开", red, 180, 68, 30, npd);
    button("zzmj/leave/btn_continue_", "继续", green, 180, 68, 30, np);
    button("zzmj/leave/btn_cancle_", "取消", blue, 180, 68, 30, npd);
    board("zzmj/iptip/iptip_bg.png", 600, 340, 0);
    board("zzmj/help/help_bg.png", 1100, 680, 120);
    const char* const exitDisabled[3] = {nullptr, nullptr, "disable"};
    button2("zzmj/help/btn_", "exit_normal", "normal_pressed", "关闭", red, 120, 56, 26);
    button("zzmj/help/btn_exit_", "关闭", red, 120, 56, 26, exitDisabled);
    button("zzmj/help/btn_rule_", "规则", blue, 180, 60, 28, np);
    button("zzmj/help/btn_describe_", "说明", blue, 180, 60, 28, np);
    button("zzmj/help/btn_front_", "上一页", green, 160, 56, 26, npd);
    button("zzmj/help/btn_next_", "下一页", green, 160, 56, 26, npd);
    caption("zzmj/help/rule.png", "红中赖子：红中可当任意牌", 900, 420, 36, kWhite, hex(0x1A1A1A));
    for (int page = 0; page < 3; ++page) {
        caption("zzmj/help/barrier_" + std::to_string(page) + ".png", "玩法说明 " + std::to_string(page + 1) + "/3", 900, 420,
                36, kWhite, hex(0x1A1A1A));
    }
    board("poker/tipWindow/tip_bg.png", 514, 300, 0);
    const char* const npShort[3] = {"n", "p", nullptr};
    button("poker/tipWindow/btn_confirm_", "确定", green, 180, 64, 28, npShort);

    // The table list: rows of number, cell score, players out of four, lock and enter.
    picture("zzmj/table/table_bg.png", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x0F3B2A));
        cairo_paint(cr);
        cairo_rectangle(cr, 0, 0, 1280, 110);
        colour(cr, kBlack, 0.3);
        cairo_fill(cr);
        const std::pair<const char*, double> heads[] = {{"桌号", 200}, {"底分", 445}, {"人数", 700}, {"状态", 930}};
        for (const auto& [label, x] : heads) {
            text(cr, label, kChinese, 30, hex(0xCFE0F0), x, 195);
        }
    });
    button("zzmj/table/btn_back_", "返回", blue, 150, 64, 28, kNd);
    button("zzmj/table/btn_quick_enter_", "快速加入", green, 210, 72, 30, kNd);
    button("zzmj/table/btn_newroom_", "创建房间", hex(0xE9762B), 210, 72, 30, kNd);
    button("zzmj/table/btn_enter_", "进入", green, 150, 60, 28, kNd);
    digits("zzmj/table/table_number.png", 28, 33, kGold, 30);
    caption("zzmj/table/xiegang.png", "/", 24, 36, 32, kGold, hex(0x5A3A0A));
    picture("zzmj/table/lock.png", 40, 48, [](cairo_t* cr) {
        cairo_set_line_width(cr, 6);
        colour(cr, kGold);
        cairo_arc(cr, 20, 20, 11, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        panel(cr, 4, 20, 32, 26, 6, kGold, darker(kGold, 0.5), 2);
    });
    // A row's height with the line at its foot: centred on the row, it falls between two rows.
    picture("zzmj/table/line_fenge.png", 1200, 90, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 86, 1200, 4);
        colour(cr, kWhite, 0.25);
        cairo_fill(cr);
    });
    board("zzmj/table/inputpassword/bg.png", 640, 330, 90);
    caption("zzmj/table/inputpassword/label_newroom.png", "创建房间", 260, 56, 36, kGold, hex(0x5A3A0A));
    caption("zzmj/table/inputpassword/label_enterroom.png", "输入房间密码", 300, 56, 36, kGold, hex(0x5A3A0A));
    picture("zzmj/table/inputpassword/edit_password.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 10, kWhite, hex(0x5B6770), 2); });
    button("zzmj/table/inputpassword/btn_cancel_", "取消", red, 170, 64, 28, kNd);
    button("zzmj/table/inputpassword/btn_enter_", "进入", green, 170, 64, 28, kNd);
    button("zzmj/table/inputpassword/btn_new_", "创建", green, 170, 64, 28, kNd);
}

// ---- Zha Jin Hua: the five-seat table, its cards, chips, betting bar and result panel ----

// A bitmap font of the glyphs (UTF-8), drawn in one strip, with its .fnt description beside it.
void bitmapFont(const std::string& name, const std::vector<std::string>& glyphs, int gw, int gh, double px, Rgb ink,
                Rgb edge)
{
    const std::string png = name + ".png";
    picture(png, gw * static_cast<int>(glyphs.size()), gh, [&](cairo_t* cr) {
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    text(cr, glyphs[i], kChinese, px, edge, gw * (i + 0.5) + dx, gh / 2.0 + dy);
                }
            }
            text(cr, glyphs[i], kChinese, px, ink, gw * (i + 0.5), gh / 2.0);
        }
    });
    const std::string path = resourcePath(name + ".fnt");
    FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        return;
    }
    const std::string file = std::filesystem::path(png).filename().string();
    std::fprintf(out, "info face=\"%s\" size=%d\ncommon lineHeight=%d base=%d scaleW=%zu scaleH=%d pages=1\n",
                 file.c_str(), gh, gh, gh - 4, gw * glyphs.size(), gh);
    std::fprintf(out, "page id=0 file=\"%s\"\nchars count=%zu\n", file.c_str(), glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The code point of the glyph's UTF-8 text.
        const auto* s = reinterpret_cast<const unsigned char*>(glyphs[i].c_str());
        unsigned code = s[0];
        if (code >= 0xE0) {
            code = ((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F);
        }
        const bool wide = code > 0x7F;
        const int w = wide ? gw : gw * 2 / 3;
        std::fprintf(out, "char id=%u x=%d y=0 width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0\n", code,
                     static_cast<int>(i) * gw + (gw - w) / 2, w, gh, w);
    }
    std::fclose(out);
}

void zjhBack(const std::string& name, Rgb fill, const std::string& mark)
{
    picture(name, kCardW, kCardH, [&](cairo_t* cr) {
        panel(cr, 0, 0, kCardW, kCardH, 10, kWhite, hex(0x9AA3AD), 2);
        panel(cr, 8, 8, kCardW - 16, kCardH - 16, 8, fill, darker(fill, 0.6), 3);
        colour(cr, kWhite, 0.25);
        cairo_set_line_width(cr, 2);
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
        picture(z + side + ".png", 16, 800, [](cairo_t* cr) {
            colour(cr, hex(0x5B3A1C));
            cairo_paint(cr);
        });
    }
    picture(z + "player/bg.png", 330, 130, [seat](cairo_t* cr) { panel(cr, 0, 0, 330, 130, 16, seat, hex(0xC9A54B), 3); });
    picture(z + "player/bg2.png", 150, 190, [seat](cairo_t* cr) { panel(cr, 0, 0, 150, 190, 16, seat, hex(0xC9A54B), 3); });
    picture("head/head_border.png", 116, 116, [](cairo_t* cr) {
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
        cairo_arc_negative(cr, 60, 60, 48, 2 * M_PI, 0);
        colour(cr, hex(0x5CE07A), 0.9);
        cairo_fill(cr);
    });
    badge(z + "state_ok.png", "准备", 70, 40, green, 24);
    const char* const kinds[] = {"单张", "对子", "顺子", "金花", "顺金", "豹子", "特殊"};
    for (int k = 1; k <= 7; ++k) {
        badge(z + "cardtype/card_type" + std::to_string(k) + ".png", kinds[k - 1], 110, 46, k >= 4 ? red : blue, 28);
    }
    badge(z + "cardtype/qp.png", "弃牌", 110, 46, kGrey, 28);
    for (int i = 0; i < 3; ++i) {
        picture(z + "chat/record_playing_" + std::to_string(i) + ".png", 50, 45, [i](cairo_t* cr) {
            colour(cr, kWhite);
            cairo_set_line_width(cr, 4);
            for (int r = 0; r <= i; ++r) {
                cairo_arc(cr, 10, 22, 10 + 10 * r, -0.8, 0.8);
                cairo_stroke(cr);
            }
        });
    }
    badge(z + "player/winner_flag.png", "赢家", 96, 44, hex(0xD4A017), 28);
    badge(z + "dealer_icon.png", "庄", 40, 40, red, 24);

    zjhBack(z + "card/card_back_fold.png", hex(0x6F7378), "弃");
    zjhBack(z + "card/card_back_look.png", hex(0x2F5FA8), "已看");
    zjhBack(z + "card/card_back_lose.png", hex(0x8E2A22), "输");
    picture(z + "all_cards.png", 110, 150, [](cairo_t* cr) {
        for (int i = 3; i >= 0; --i) {
            panel(cr, i * 4, i * 4, 96, 136, 8, hex(0x2F5FA8), kWhite, 3);
        }
    });

    const char* const chipText[] = {"1", "2", "5", "10", "1千", "2千", "5千", "1万",
                                    "2万", "5万", "10万", "20万", "50万", "100万", "200万", "500万"};
    const unsigned chipColours[] = {0x8A8F94, 0x3FA34D, 0x2F80C8, 0xC8453A, 0x7B4FB8, 0xF08A24, 0x1A1A1A, 0xD4A017};
    for (int i = 0; i < 16; ++i) {
        const Rgb fill = hex(chipColours[i % 8]);
        picture(z + "chip/chip_" + std::to_string(i) + ".png", 48, 48, [&](cairo_t* cr) {
            cairo_arc(cr, 24, 24, 22, 0, 2 * M_PI);
            colour(cr, fill);
            cairo_fill_preserve(cr);
            colour(cr, kWhite);
            cairo_set_line_width(cr, 3);
            cairo_set_dash(cr, std::array<double, 2>{6, 6}.data(), 2, 0);
            cairo_stroke(cr);
            cairo_set_dash(cr, nullptr, 0, 0);
            cairo_arc(cr, 24, 24, 15, 0, 2 * M_PI);
            colour(cr, kWhite);
            cairo_fill(cr);
            text(cr, chipText[i], kChinese, std::string(chipText[i]).size() > 3 ? 10 : 14, fill, 24, 24);
        });
    }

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
    button(z + "operate/follow_all_cancle", "取消跟到底", kGrey, 150, 60, 22, n);
    picture(z + "operate/bg_addsocre.png", 1150, 130, [](cairo_t* cr) {
        panel(cr, 0, 0, 1150, 130, 20, hex(0x15283A), hex(0xC9A54B), 3);
    });
    const char* const multiple[3] = {"_n", "_d", "_disable"};
    for (int k : {1, 2, 3, 5, 10}) {
        button(z + "operate/btn_addscore_x" + std::to_string(k), "x" + std::to_string(k), orange, 150, 84, 30, multiple);
    }
    picture(z + "toast_frame.png", 60, 60, [](cairo_t* cr) { panel(cr, 0, 0, 60, 60, 14, hex(0x0B1620), hex(0x3A5269), 2); });
    const char* const readyStates[3] = {"n", "d", nullptr};
    button(z + "btn_ready_", "准备", green, 190, 76, 32, readyStates);
    for (const auto& [file, caption] : {std::pair{"bg_cellscore", "底注"}, std::pair{"bg_totalscore", "总注"}}) {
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
        polygon(cr, {{20, 0}, {38, 24}, {26, 24}, {26, 50}, {14, 50}, {14, 24}, {2, 24}}, hex(0xFFD23F));
    });
    picture(z + "top_menu_bg.png", 1280, 50, [](cairo_t* cr) { panel(cr, -20, -20, 1320, 70, 20, hex(0x0B1620), hex(0x3A5269), 2); });

    const std::vector<std::string> amount{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "+", "-", "万", "亿"};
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

} // namespace

int main(int argc, char** argv)
{
    return art::runArtTool(argc, argv, [] {
        drawCards();
        drawButtons();
        drawIcons();
        drawTable(1280, 800);
        drawEffects();
        drawResultArt();
        drawDismissArt("ddz");
        drawChatArt("ddz/chat/", "ddz/common/", "ddz/lord/record_time_bg.png");
        drawSettingsArt();
        drawReplayArt();
        drawTableListArt();
        drawMahjongDialogArt();
        drawZjhArt();

        // Pao De Kuai's table at its 854 x 480 sizes.
        g_folder = "zmz";
        setScale(116.0 / 136.0, 155.0 / 190.0);
        drawCards();
        setScale(0.62, 0.62);
        drawButtons();
        setScale(0.7, 0.7);
        drawIcons();
        setScale(1, 1);
        drawTable(854, 480);
        drawEffects();
        g_folder = "ddz";
    });
}
