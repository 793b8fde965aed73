// Draws the Dou Dizhu table's art: the 54 card faces, the back and the card overlays, the buttons
// with their captions, the icons, digit strips and effect frames, as small flat PNG files under
// the given resources folder. Run by scripts/draw-art; the output is committed.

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
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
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

void drawFace(int suit, int value)
{
    static const char* const suits[] = {"diamond", "club", "heart", "spade"};
    static const char* const ranks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    const std::string name = std::string("ddz/lord/card/") + suits[suit] + "_" + std::to_string(value) + ".png";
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

void drawJoker(bool big)
{
    picture(big ? "ddz/lord/card/big_joker.png" : "ddz/lord/card/small_joker.png", kCardW, kCardH, [&](cairo_t* cr) {
        cardBase(cr);
        const Rgb ink = big ? kRed : kBlack;
        const char* letters[] = {"J", "O", "K", "E", "R"};
        for (int i = 0; i < 5; ++i) {
            text(cr, letters[i], kLatin, 17, ink, 19, 16 + 19.0 * i);
        }
        panel(cr, 44, 40, 80, 136, 6, big ? hex(0xFDE7C8) : hex(0xE4E9F0), ink, 2);
        text(cr, big ? "大" : "小", kChinese, 44, ink, 84, 80);
        text(cr, "王", kChinese, 44, ink, 84, 130);
    });
}

void drawCards()
{
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            drawFace(suit, value);
        }
    }
    drawJoker(false);
    drawJoker(true);
    picture("ddz/lord/card/card_back.png", kCardW, kCardH, [](cairo_t* cr) {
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
    picture("ddz/lord/card/card_selected.png", kCardW, kCardH, [](cairo_t* cr) {
        roundRect(cr, 0, 0, kCardW, kCardH, 10);
        colour(cr, hex(0x2A4B8C), 0.38);
        cairo_fill(cr);
    });
    picture("ddz/lord/card/card_lord_flag.png", 44, 44, [](cairo_t* cr) {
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
    button("ddz/lord/pass_btn_", "不出", blue, 170, 72, 30, kNdDisable);
    button("ddz/lord/reselect_btn_", "重选", blue, 170, 72, 30, kNdDisable);
    button("ddz/lord/prompt_btn_", "提示", green, 170, 72, 30, kNdDisable);
    button("ddz/lord/takeout_btn_", "出牌", orange, 170, 72, 30, kNdDisable);
    button("ddz/lord/no_big_btn_", "要不起", blue, 170, 72, 30, kNd);
    for (int score = 1; score <= 3; ++score) {
        button("ddz/lord/call_" + std::to_string(score) + "_btn_", std::to_string(score) + "分", orange, 170, 72, 30, kNdDisable);
    }
    button("ddz/lord/nocall_btn_", "不叫", blue, 170, 72, 30, kNdDisable);
    button("ddz/lord/add_", "加倍", orange, 170, 72, 30, kNd);
    button("ddz/lord/noadd_", "不加倍", blue, 170, 72, 30, kNd);
    button("ddz/lord/btn_ready_", "准备", green, 190, 76, 32, kNd);
    button("ddz/lord/cancel_trust_btn_", "取消托管", orange, 220, 72, 30, kNd);
    button("ddz/lord/weichat_", "邀请好友", green, 200, 72, 28, kNd);
    button("ddz/lord/setting_btn_", "设置", blue, 80, 50, 22, kNd);
    button("ddz/lord/leave_btn_", "离开", red, 80, 50, 22, kNd);
    button("ddz/lord/talk_btn_", "聊天", blue, 80, 56, 22, kNd);
    const char* const dismiss[3] = {"normal", "pressed", nullptr};
    button("ddz/lord/btn_dismiss_", "解散房间", red, 180, 64, 26, dismiss);
    button("ddz/button/btn_sound_record_", "语音", blue, 80, 80, 24, dismiss);
    for (int i = 0; i < 2; ++i) {
        picture("ddz/lord/setBtn_" + std::to_string(i) + ".png", 64, 64, [i](cairo_t* cr) {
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
    picture(name, gw * 10, gh, [&](cairo_t* cr) {
        for (int d = 0; d < 10; ++d) {
            text(cr, std::to_string(d), kLatin, px, ink, gw * d + gw / 2.0, gh / 2.0);
        }
    });
}

void drawIcons()
{
    const Rgb speech = hex(0xFFF4D6);
    const Rgb speechInk = hex(0x8A3B12);
    for (int score = 1; score <= 3; ++score) {
        badge("ddz/lord/score_" + std::to_string(score) + "_icon.png", std::to_string(score) + "分", 110, 56, speech, 30, speechInk, 30);
    }
    badge("ddz/lord/pass_icon.png", "不出", 110, 56, speech, 30, speechInk, 30);
    badge("ddz/lord/nocall_icon.png", "不叫", 110, 56, speech, 30, speechInk, 30);
    badge("ddz/lord/ready_icon.png", "准备", 96, 48, hex(0x3FA34D), 26);
    badge("ddz/lord/add_muti_icon.png", "加倍", 72, 40, hex(0xD8452F), 22);
    badge("ddz/lord/no_big_prompt.png", "没有牌大过上家", 380, 58, hex(0x23303C), 28);
    badge("ddz/lord/not_right_takeout.png", "您选择的牌不符合规则", 420, 58, hex(0x23303C), 28);
    badge("ddz/lord/game_start.png", "游戏开始", 320, 110, hex(0xE9762B), 56);
    badge("ddz/lord/lord_icon.png", "地主", 54, 30, hex(0xD8452F), 18);
    badge("ddz/lord/farmer_icon.png", "农民", 54, 30, hex(0x3FA34D), 18);
    badge("ddz/lord/state_off_line.png", "离线", 100, 100, hex(0x555B61), 32);
    badge("ddz/lord/jushu.png", "局数", 80, 34, hex(0x23303C), 24);
    badge("ddz/lord/score_icon.png", "底", 40, 40, hex(0x2F80C8), 24);
    badge("ddz/lord/multi_icon.png", "倍", 40, 40, hex(0xD8452F), 24);
    for (int n = 0; n <= 3; ++n) {
        badge("ddz/lord/leave_card_num_alert_" + std::to_string(n) + ".png", std::to_string(n), 34, 34, hex(0xD8452F), 24);
    }
    digits("ddz/lord/alarm_num.png", 11, 14, kBlack, 14);
    digits("ddz/lord/score_num.png", 18, 19, kGold, 19);
    digits("ddz/lord/leave_card_num.png", 13, 16, kWhite, 16);

    picture("ddz/lord/alarm_btn.png", 64, 72, [](cairo_t* cr) {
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
    for (const char* name : {"figure_bg", "figure_bg_lord", "figure_bg_nobody"}) {
        const std::string file = name;
        const Rgb edge = file == "figure_bg_lord" ? kGold : file == "figure_bg" ? hex(0x9FC3E6) : hex(0x5B6770);
        picture("ddz/lord/" + file + ".png", 106, 106, [edge, file](cairo_t* cr) {
            panel(cr, 0, 0, 106, 106, 16, hex(0x1D3A52), edge, 5);
            if (file == "figure_bg_nobody") {
                text(cr, "空位", kChinese, 26, hex(0x8FA2B0), 53, 53);
            }
        });
    }
    picture("ddz/lord/figure_trust.png", 90, 90, [](cairo_t* cr) {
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
    picture("head_border.png", 150, 150, [](cairo_t* cr) {
        roundRect(cr, 3, 3, 144, 144, 24);
        colour(cr, hex(0xE0C58A));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    picture("zzmj/gameEnd/crown.png", 60, 40, [](cairo_t* cr) {
        polygon(cr, {{4, 36}, {8, 8}, {20, 22}, {30, 4}, {40, 22}, {52, 8}, {56, 36}}, kGold);
    });
    for (int i = 0; i < 3; ++i) {
        picture("ddz/chat/record_playing_" + std::to_string(i) + ".png", 50, 45, [i](cairo_t* cr) {
            panel(cr, 0, 0, 50, 45, 12, kWhite, hex(0x2F80C8), 2);
            colour(cr, hex(0x2F80C8));
            cairo_set_line_width(cr, 3);
            for (int arc = 0; arc <= i; ++arc) {
                cairo_arc(cr, 14, 22, 6.0 + arc * 8, -0.8, 0.8);
                cairo_stroke(cr);
            }
        });
    }
    picture("ddz/genggaitouxiang/head/0.png", 90, 90, [](cairo_t* cr) {
        panel(cr, 0, 0, 90, 90, 14, hex(0x7FA7C9), hex(0x35597A), 3);
        colour(cr, hex(0xF3DCC2));
        cairo_arc(cr, 45, 36, 18, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, 45, 92, 34, M_PI, 2 * M_PI);
        cairo_fill(cr);
    });

    // Bars of the table.
    picture("ddz/lord/score_bg.png", 1280, 110, [](cairo_t* cr) {
        colour(cr, hex(0x102A3C), 0.85);
        cairo_rectangle(cr, 0, 0, 1280, 110);
        cairo_fill(cr);
        colour(cr, kGold, 0.8);
        cairo_rectangle(cr, 0, 0, 1280, 3);
        cairo_fill(cr);
    });
    // The bar hangs from the top edge; the bottom cards stand in its lower part.
    picture("ddz/lord/gndb.png", 534, 124, [](cairo_t* cr) {
        panel(cr, 0, -20, 534, 144, 26, hex(0x173247), hex(0x4F7FA3), 3);
    });
    picture("ddz/lord/top_menu_bg.png", 80, 170, [](cairo_t* cr) { panel(cr, 0, 0, 80, 170, 14, hex(0x173247), hex(0x4F7FA3), 3); });
    picture("ddz/lord/toast_frame.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 12, hex(0x000000), hex(0x555555), 2); });
    for (int level = 1; level <= 3; ++level) {
        picture("ddz/lord/battery_" + std::to_string(level) + ".png", 44, 22, [level](cairo_t* cr) {
            panel(cr, 0, 0, 40, 22, 4, hex(0x102A3C), kWhite, 2);
            cairo_rectangle(cr, 40, 7, 4, 8);
            colour(cr, kWhite);
            cairo_fill(cr);
            colour(cr, level == 1 ? kRed : hex(0x63D26B));
            cairo_rectangle(cr, 4, 4, 10.7 * level, 14);
            cairo_fill(cr);
        });
    }
    picture("ddz/lord/game_logo.png", 360, 120, [](cairo_t* cr) {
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
    const std::filesystem::path path = std::filesystem::path(g_root) / name;
    std::filesystem::create_directories(path.parent_path());
    engine::writeJpeg(path.string(), w, h, rgba.data(), 80);
    cairo_surface_destroy(surface);
}

void drawTable()
{
    // The felt: one flat colour with a lighter oval in the middle.
    jpeg("ddz/lord/bg.jpg", 1280, 800, [](cairo_t* cr) {
        colour(cr, hex(0x1E6B45));
        cairo_paint(cr);
        cairo_save(cr);
        cairo_translate(cr, 640, 380);
        cairo_scale(cr, 560, 300);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        colour(cr, hex(0x23794F));
        cairo_fill(cr);
    });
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
        picture("ddz/lord/anim/lord_anim_bomb_frame" + std::to_string(frame) + ".png", 335, 294, [frame](cairo_t* cr) {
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
    picture("ddz/lord/anim/lord_anim_plane.png", 300, 130, [](cairo_t* cr) {
        polygon(cr, {{10, 65}, {60, 45}, {260, 50}, {290, 65}, {260, 80}, {60, 85}}, hex(0xE8EEF3));
        polygon(cr, {{120, 50}, {170, 5}, {190, 5}, {170, 50}}, hex(0x2F80C8));
        polygon(cr, {{120, 80}, {170, 125}, {190, 125}, {170, 80}}, hex(0x2F80C8));
        outlined(cr, "飞机", 30, hex(0xD8452F), kWhite, 200, 65);
    });
    picture("ddz/lord/anim/lord_anim_rocket.png", 120, 368, [](cairo_t* cr) {
        polygon(cr, {{60, 4}, {100, 90}, {100, 280}, {20, 280}, {20, 90}}, hex(0xD8452F));
        burst(cr, 60, 320, 46, 8, hex(0xF6A21E));
        outlined(cr, "王炸", 34, kWhite, hex(0x7A1E12), 60, 180);
    });
    picture("ddz/lord/anim/lord_anim_spring.png", 344, 312, [](cairo_t* cr) {
        burst(cr, 172, 156, 150, 16, hex(0x63D26B));
        outlined(cr, "春天", 80, kWhite, hex(0x1E6B45), 172, 156);
    });
    picture("ddz/lord/anim/lord_anim_spring_cover.png", 344, 312, [](cairo_t* cr) {
        colour(cr, hex(0xFCE46A), 0.5);
        cairo_set_line_width(cr, 10);
        cairo_arc(cr, 172, 156, 140, 0, 2 * M_PI);
        cairo_stroke(cr);
    });
    for (int frame = 1; frame <= 31; ++frame) {
        picture("ddz/lord/anim/lord_anim_spring_" + std::to_string(frame) + ".png", 344, 312, [frame](cairo_t* cr) {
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
    sheet("ddz/lord/anim/lord_anim_chainpairs.png", 175, 114, 5, 10, "连对", hex(0x2F80C8));
    sheet("ddz/lord/anim/lord_anim_straight.png", 200, 70, 6, 12, "顺子", hex(0xE9762B));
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
            cairo_set_line_width(cr, 6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, 20, 20);
            cairo_line_to(cr, 44, 44);
            cairo_move_to(cr, 44, 20);
            cairo_line_to(cr, 20, 44);
            cairo_stroke(cr);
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

void drawDismissArt()
{
    board("ddz/dismissTip/view_bg.png", 860, 560, 110);
    caption("ddz/dismissTip/apply_dismiss.png", "申请解散房间", 380, 70, 44, kGold, hex(0x5A3A0A));
    button2("ddz/dismissTip/btn_confirm_", "normal", "pressed", "同意", hex(0x3FA34D), 190, 72, 30);
    button2("ddz/dismissTip/btn_cancel_", "normal", "pressed", "拒绝", hex(0xC8453A), 190, 72, 30);
    picture("ddz/dismissTip/time_bg.png", 110, 64, [](cairo_t* cr) { panel(cr, 0, 0, 110, 64, 20, kParchment, kParchmentEdge, 3); });
    board("ddz/noDismissTip/view_bg.png", 800, 640, 100);
    caption("ddz/noDismissTip/apply_noDismissTip.png", "解散失败", 300, 64, 40, kGold, hex(0x5A3A0A));
    button2("ddz/noDismissTip/btn_confirm_", "normal", "pressed", "确定", hex(0x3FA34D), 180, 64, 28);
}

void drawChatArt()
{
    board("ddz/common/bg_common.png", 740, 475, 0);
    closeButton("ddz/common/btn_close_", "n", "d");
    const std::pair<const char*, const char*> tabs[] = {{"biaoqing", "表情"}, {"chat", "短语"}, {"chat_word", "文字"}};
    for (const auto& [file, label] : tabs) {
        for (int on = 0; on < 2; ++on) {
            picture(std::string("ddz/chat/") + file + (on ? "_n" : "_d") + ".png", 200, 60, [on, label = label](cairo_t* cr) {
                panel(cr, 0, 0, 200, 70, 18, on ? hex(0xE9762B) : hex(0x3A4D60), on ? kGold : kBoardEdge, 3);
                outlined(cr, label, 28, kWhite, hex(0x1A1A1A), 100, 32);
            });
        }
    }
    picture("ddz/chat/chat_bg.png", 620, 340, [](cairo_t* cr) { panel(cr, 0, 0, 620, 340, 18, hex(0x1A2530), kBoardEdge, 2); });
    picture("ddz/chat/biaoqing_bg.png", 650, 340, [](cairo_t* cr) { panel(cr, 0, 0, 650, 340, 18, hex(0x1A2530), kBoardEdge, 2); });
    picture("ddz/chat/chat_item.png", 600, 48, [](cairo_t* cr) { panel(cr, 0, 0, 600, 48, 12, kParchment, kParchmentEdge, 2); });
    button2("ddz/chat/btn_send_chat_", "normal", "pressed", "发送", hex(0x3FA34D), 170, 64, 28);
    for (int n = 1; n <= 18; ++n) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            picture("ddz/chat/biaoqing/" + std::to_string(n) + (pressed ? "a" : "") + ".png", 90, 90, [n, pressed](cairo_t* cr) {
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
        picture("ddz/chat/anim/" + std::to_string(i) + ".png", 100 * frames[i], 100, [i, &frames](cairo_t* cr) {
            for (int f = 0; f < frames[i]; ++f) {
                face(cr, 100 * f + 50, 50 + (f % 2 == 0 ? -4 : 4), 34 + 6 * (f % 3), i);
            }
        });
    }
    const std::pair<const char*, int> bubbles[] = {{"self_chat_pro", 0}, {"next_chat_pro", 1}, {"pre_chat_pro", 2}};
    for (const auto& [file, tail] : bubbles) {
        picture(std::string("ddz/chat/") + file + ".png", 90, 60, [tail = tail](cairo_t* cr) {
            panel(cr, 0, 0, 90, 60, 16, kWhite, hex(0x5B6770), 3);
            (void)tail;
        });
    }
    picture("ddz/lord/record_time_bg.png", 200, 200, [](cairo_t* cr) {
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
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 14, 14);
        cairo_line_to(cr, 42, 42);
        cairo_move_to(cr, 42, 14);
        cairo_line_to(cr, 14, 42);
        cairo_stroke(cr);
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
    drawTable();
    drawEffects();
    drawResultArt();
    drawDismissArt();
    drawChatArt();
    drawSettingsArt();
    drawReplayArt();
    drawTableListArt();
    return 0;
}
