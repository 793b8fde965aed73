// Draws the Dou Dizhu table's art: the 54 card faces, the back and the card overlays, the buttons
// with their captions, the icons, digit strips and effect frames, as small flat PNG files under
// the given resources folder; and the same decks, faces and clock for the Pao De Kuai and Zha Jin
// Hua tables. The Pao De Kuai table runs at 854 x 480, so its cards, buttons and icons are the
// Dou Dizhu pictures drawn smaller into "zmz/"; digit strips and effect sheets keep the cell sizes
// the tables cut them by. Run by scripts/draw-art; the output is committed.

#include "engine/platform/Image.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

namespace {

std::string g_root;
// The poker table the pictures go to ("ddz" or "zmz"), and how much smaller than drawn they are
// saved; a vertical scale of its own (0: the same) for cards of another shape.
std::string g_folder = "ddz";
double g_scale = 1;
double g_scaleY = 0;

std::string at(const std::string& name) { return g_folder + "/" + name; }

struct Rgb {
    double r, g, b;
};

Rgb hex(unsigned v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }
Rgb darker(Rgb c, double f = 0.75) { return {c.r * f, c.g * f, c.b * f}; }

const Rgb kWhite = hex(0xFFFFFF);
const Rgb kRed = hex(0xD0231F);
const Rgb kBlack = hex(0x1A1A1A);
const Rgb kGold = hex(0xF6C343);
const Rgb kGrey = hex(0x8A8F94);

const char* const kLatin = "DejaVu Sans Bold";
const char* const kChinese = "WenQuanYi Micro Hei";

void save(cairo_surface_t* surface, const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(g_root) / name;
    std::filesystem::create_directories(path.parent_path());
    cairo_surface_write_to_png(surface, path.c_str());
}

// One picture: a transparent surface of w x h, drawn by `draw`, saved under `name`.
void picture(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& draw)
{
    const double sy = g_scaleY > 0 ? g_scaleY : g_scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(w * g_scale)),
                                                          static_cast<int>(std::lround(h * sy)));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, g_scale, sy);
    draw(cr);
    cairo_destroy(cr);
    save(surface, name);
    cairo_surface_destroy(surface);
}

void colour(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A closed outline through the points, filled with the colour.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, Rgb fill)
{
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) {
            cairo_move_to(cr, x, y);
            first = false;
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    colour(cr, fill);
    cairo_fill(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill, Rgb edge, double line = 3)
{
    roundRect(cr, x + line / 2, y + line / 2, w - line, h - line, r);
    colour(cr, fill);
    cairo_fill_preserve(cr);
    colour(cr, edge);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// Text centred on (cx, cy), or with its top-left at (cx, cy) when `centred` is false.
void text(cairo_t* cr, const std::string& s, const char* font, double px, Rgb c, double cx, double cy, bool centred = true)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_from_string(font);
    pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_layout_set_text(layout, s.c_str(), -1);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    double x = cx;
    double y = cy;
    if (centred) {
        x = cx - ink.x - ink.width / 2.0;
        y = cy - ink.y - ink.height / 2.0;
    } else {
        x = cx - ink.x;
        y = cy - ink.y;
    }
    colour(cr, c);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(desc);
    g_object_unref(layout);
}

// Text with a dark outline, for captions on coloured buttons and on the table.
void outlined(cairo_t* cr, const std::string& s, double px, Rgb fill, Rgb edge, double cx, double cy)
{
    for (int dx = -2; dx <= 2; dx += 2) {
        for (int dy = -2; dy <= 2; dy += 2) {
            if (dx != 0 || dy != 0) {
                text(cr, s, kChinese, px, edge, cx + dx, cy + dy);
            }
        }
    }
    text(cr, s, kChinese, px, fill, cx, cy);
}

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

void button(const std::string& base, const std::string& caption, Rgb fill, int w, int h, double px,
            const char* const states[3])
{
    const Rgb fills[] = {fill, darker(fill), hex(0x9EA3A8)};
    for (int i = 0; i < 3; ++i) {
        if (states[i] == nullptr) {
            continue;
        }
        picture(base + states[i] + ".png", w, h, [&](cairo_t* cr) {
            panel(cr, 0, 0, w, h, h / 3.0, fills[i], darker(fills[i], 0.55), 3);
            // A lighter upper half: the flat look of a raised key.
            roundRect(cr, 6, 5, w - 12, h / 2.0 - 4, h / 5.0);
            colour(cr, kWhite, i == 2 ? 0.10 : 0.18);
            cairo_fill(cr);
            outlined(cr, caption, px, i == 2 ? hex(0xE8E8E8) : kWhite, darker(fills[i], 0.45), w / 2.0, h / 2.0 + 1);
        });
    }
}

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

// A rounded badge with a caption; `pad` transparent pixels on its left keep a badge that the
// table puts against a seat's figure clear of it.
void badge(const std::string& name, const std::string& caption, int w, int h, Rgb fill, double px, Rgb ink = kWhite,
           int pad = 0)
{
    picture(name, w + pad, h, [&](cairo_t* cr) {
        panel(cr, pad, 0, w, h, std::min(w, h) / 2.5, fill, darker(fill, 0.55), 3);
        outlined(cr, caption, px, ink, darker(fill, 0.4), pad + w / 2.0, h / 2.0 + 1);
    });
}

void digits(const std::string& name, int gw, int gh, Rgb ink, double px)
{
    // the tables cut the strip by its glyph size
    const double scale = g_scale;
    g_scale = 1;
    picture(name, gw * 10, gh, [&](cairo_t* cr) {
        for (int d = 0; d < 10; ++d) {
            text(cr, std::to_string(d), kLatin, px, ink, gw * d + gw / 2.0, gh / 2.0);
        }
    });
    g_scale = scale;
}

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
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* px = data + y * stride + x * 4;   // B G R x
            unsigned char* out = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            out[0] = px[2];
            out[1] = px[1];
            out[2] = px[0];
            out[3] = 255;
        }
    }
    const std::filesystem::path path = std::filesystem::path(g_root) / at("lord/bg.jpg");
    std::filesystem::create_directories(path.parent_path());
    engine::writeJpeg(path.string(), w, h, rgba.data(), 80);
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    drawCards();
    drawButtons();
    drawIcons();
    drawTable(1280, 800);
    drawEffects();

    g_folder = "zmz";
    g_scale = 116.0 / 136.0;
    g_scaleY = 155.0 / 190.0;
    drawCards();
    g_scaleY = 0;
    g_scale = 0.62;
    drawButtons();
    g_scale = 0.7;
    drawIcons();
    g_scale = 1;
    drawTable(854, 480);
    drawEffects();
    return 0;
}
