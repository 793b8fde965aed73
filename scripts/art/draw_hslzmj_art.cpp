// Draws the red-dragon-wild mahjong table's own art (it shares the Hua Shui table's tiles and
// most of its table pictures): the disabled operation buttons, the table buttons, the settlement
// panel with its rows, marks, result pictures and number strips, the waiting overlay, and the
// small status icons, as flat PNG files under the given resources folder. Run by
// scripts/draw-art; the output is committed.

#include "scripts/art/ArtCanvas.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace {

using namespace art;

const char* const kNormalPressed[3] = {"normal", "pressed", nullptr};
const char* const kWaitExit[3] = {"n", "d", nullptr};

void disabledRound(const std::string& name, const std::string& caption)
{
    picture(name, 110, 110, [&](cairo_t* cr) {
        cairo_arc(cr, 55, 55, 52, 0, 2 * M_PI);
        colour(cr, hex(0x5C6166));
        cairo_fill_preserve(cr);
        colour(cr, hex(0x9AA0A6));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        outlined(cr, caption, 50, hex(0xB8BDC2), hex(0x3A3E42), 55, 56);
    });
}

// A number strip that starts with a sign glyph in place of "/", then 0-9.
void signedDigits(const std::string& name, const std::string& sign, int gw, int gh, Rgb ink)
{
    picture(name, gw * 11, gh, [&](cairo_t* cr) {
        text(cr, sign, kLatin, gh * 0.9, ink, gw / 2.0, gh / 2.0);
        for (int d = 0; d < 10; ++d) {
            text(cr, std::to_string(d), kLatin, gh * 0.9, ink, gw * (d + 1) + gw / 2.0, gh / 2.0);
        }
    });
}

void drawButtons()
{
    disabledRound("zzmj/sparrow/btn_peng_disabled.png", "碰");
    disabledRound("zzmj/sparrow/btn_gang_disabled.png", "杠");
    disabledRound("zzmj/sparrow/btn_hu_disabled.png", "胡");
    button("zzmj/button/btn_continue_", "继续", hex(0x3FA34D), 200, 76, 34, kNormalPressed);
    button("zzmj/button/btn_share_", "分享", hex(0xF08A24), 200, 76, 34, kNormalPressed);
    button("zzmj/button/btn_weixin_", "邀请好友", hex(0x3FA34D), 200, 76, 30, kNormalPressed);
    button("zzmj/button/btn_sound_record_", "语音", hex(0x2F80C8), 80, 80, 24, kNormalPressed);
    button("zzmj/button/btn_dismiss_", "解散", hex(0xD0231F), 100, 48, 22, kNormalPressed);
    button("zzmj/button/exit_", "退出", hex(0xD0231F), 120, 50, 24, kNormalPressed);
    picture("zzmj/sparrow/menu_button_bg.png", 150, 120, [](cairo_t* cr) {
        panel(cr, 0, 0, 150, 120, 16, hex(0x0B2E20), hex(0x3E8F6A), 2);
    });
    button("zzmj/wait/exit_btn_", "退出", hex(0xD0231F), 180, 64, 28, kWaitExit);
}

void drawTable()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 800);
    cairo_t* cr = cairo_create(surface);
    colour(cr, hex(0x0F4A38));
    cairo_paint(cr);
    cairo_destroy(cr);
    save(surface, "zzmj/bg/mj_bg.png");
    cairo_surface_destroy(surface);

    badge("zzmj/sparrow/banker_flag.png", "庄", 40, 40, hex(0xD0231F), 24);
    for (int i = 1; i <= 3; ++i) {
        picture("zzmj/sparrow/signal_" + std::to_string(i) + ".png", 40, 30, [i](cairo_t* cr) {
            for (int bar = 0; bar < 3; ++bar) {
                cairo_rectangle(cr, 4 + bar * 12, 26 - 8 * (bar + 1), 8, 8 * (bar + 1));
                colour(cr, bar < i ? kGold : hex(0x2C4E40));
                cairo_fill(cr);
            }
        });
        picture("zzmj/sparrow/battery_" + std::to_string(i) + ".png", 44, 24, [i](cairo_t* cr) {
            panel(cr, 1, 2, 38, 20, 4, hex(0x0B2E20), kGold, 2);
            cairo_rectangle(cr, 5, 6, 10.0 * i, 12);
            colour(cr, kGold);
            cairo_fill(cr);
        });
    }
    picture("zzmj/sparrow/qingyise_v.png", 40, 120, [](cairo_t* cr) { panel(cr, 0, 0, 40, 120, 10, hex(0xE9762B), kGold, 2); });
    picture("zzmj/sparrow/qingyise_h.png", 120, 40, [](cairo_t* cr) { panel(cr, 0, 0, 120, 40, 10, hex(0xE9762B), kGold, 2); });
    picture("zzmj/bg/notice.png", 900, 44, [](cairo_t* cr) { panel(cr, 0, 0, 900, 44, 20, hex(0x0B2E20), hex(0x3E8F6A), 2); });
    picture("zzmj/bg/toast_bg.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 14, hex(0x000000), hex(0x000000), 1); });
    digits("zzmj/fonts/score_num_small.png", 23, 38, kGold, 34);
}

// The self-drawn win's effect runs seven frames; the first is the Hua Shui table's, the others
// grow and fade it.
void drawSpecialFrames()
{
    for (int kind = 5; kind <= 6; ++kind) {
        for (int f = 1; f < 7; ++f) {
            const std::string name = "zzmj/sparrow/ani_special-" + std::to_string(kind) + "-" + std::to_string(f) + ".png";
            picture(name, 260, 140, [f](cairo_t* cr) {
                const double grow = 4.0 * f;
                panel(cr, 10 - grow / 2, 10 - grow / 2, 240 + grow, 120 + grow, 30, hex(0xD0231F), kGold, 4);
                outlined(cr, "自摸", 70 + f * 2, kGold, hex(0x7A1010), 130, 72);
            });
        }
    }
}

void drawSettlement()
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1280, 800);
    cairo_t* cr = cairo_create(surface);
    colour(cr, hex(0x0D3B2D));
    cairo_paint(cr);
    roundRect(cr, 40, 100, 1200, 560, 30);
    colour(cr, hex(0x12503C));
    cairo_fill(cr);
    cairo_destroy(cr);
    saveJpeg(surface, "zzmj/bg/game_end.jpg");
    cairo_surface_destroy(surface);

    picture("zzmj/bg/translucence_bg.png", 900, 80, [](cairo_t* cr) {
        roundRect(cr, 0, 0, 900, 80, 30);
        colour(cr, hex(0x000000), 0.35);
        cairo_fill(cr);
    });
    picture("zzmj/bg/game_end_cards_bg.png", 1150, 96, [](cairo_t* cr) {
        panel(cr, 0, 0, 1150, 96, 14, hex(0x0B2E20), hex(0x3E8F6A), 2);
    });
    picture("zzmj/gameEnd/button_bg.png", 700, 100, [](cairo_t* cr) {
        roundRect(cr, 0, 0, 700, 100, 30);
        colour(cr, hex(0x000000), 0.3);
        cairo_fill(cr);
    });
    badge("zzmj/sparrow/win.png", "胜 利", 260, 96, hex(0xD0231F), 56, kGold);
    badge("zzmj/sparrow/lose.png", "失 败", 260, 96, hex(0x4A5A6A), 56, hex(0xDDE3E8));
    badge("zzmj/sparrow/pingju.png", "平 局", 260, 96, hex(0x2F80C8), 56);
    badge("zzmj/sparrow/huangzhuang.png", "荒 庄", 260, 96, hex(0x7A7F86), 56);
    badge("zzmj/sparrow/liuju.png", "流局", 160, 56, hex(0x7A7F86), 32);
    badge("zzmj/sparrow/hu.png", "胡", 60, 60, hex(0xD0231F), 36, kGold);
    badge("zzmj/sparrow/ming_gang.png", "明杠", 64, 30, hex(0x2F80C8), 18);
    badge("zzmj/sparrow/an_gang.png", "暗杠", 64, 30, hex(0x8E44AD), 18);
    badge("zzmj/sparrow/jie_pao.png", "接炮", 64, 30, hex(0x3FA34D), 18);
    badge("zzmj/sparrow/dian_pao.png", "点炮", 64, 30, hex(0xE9762B), 18);
    picture("zzmj/sparrow/girl_win.png", 200, 300, [](cairo_t* cr) { text(cr, "恭喜", kChinese, 40, kGold, 100, 150); });
    picture("zzmj/sparrow/girl_lose.png", 200, 300, [](cairo_t* cr) { text(cr, "再接再厉", kChinese, 36, kWhite, 100, 150); });
    digits("zzmj/fonts/account_time.png", 39, 54, kGold, 48);
    signedDigits("zzmj/fonts/end_num_win.png", "+", 28, 28, kGold);
    signedDigits("zzmj/fonts/end_num_lose.png", "-", 28, 28, hex(0x9FC4FF));
}

void drawWait()
{
    picture("zzmj/wait/wait_bg.png", 520, 300, [](cairo_t* cr) {
        panel(cr, 0, 0, 520, 300, 30, hex(0x0B2E20), kGold, 3);
        text(cr, "正在为您匹配座位…", kChinese, 30, hex(0xFFE9A8), 260, 90);
    });
    for (int i = 0; i < 3; ++i) {
        picture("zzmj/wait/wait_animation_" + std::to_string(i) + ".png", 120, 40, [i](cairo_t* cr) {
            for (int dot = 0; dot < 3; ++dot) {
                cairo_arc(cr, 20 + dot * 40, 20, dot == i ? 14 : 9, 0, 2 * M_PI);
                colour(cr, dot == i ? kGold : hex(0x3E8F6A));
                cairo_fill(cr);
            }
        });
    }
}

} // namespace

int main(int argc, char** argv)
{
    return art::runArtTool(argc, argv, [] {
        drawButtons();
        drawTable();
        drawSettlement();
        drawSpecialFrames();
        drawWait();
    });
}
