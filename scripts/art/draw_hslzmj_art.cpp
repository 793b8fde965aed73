// Draws the red-dragon-wild mahjong table's own art (it shares the Hua Shui table's tiles, its
// settlement, waiting and dialog pictures): the disabled operation buttons, the exit and menu
// buttons, the table's background and marks, as flat PNG files under the given resources folder
// (the effects' frames and sheets are the Hua Shui table's). Run by
// scripts/draw-art; the output is committed.

#include "scripts/art/ArtCanvas.h"

#include <cairo.h>

#include <cmath>
#include <string>

namespace {

using namespace art;

const char* const kNormalPressed[3] = {"normal", "pressed", nullptr};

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

void drawButtons()
{
    disabledRound("zzmj/sparrow/btn_peng_disabled.png", "碰");
    disabledRound("zzmj/sparrow/btn_gang_disabled.png", "杠");
    disabledRound("zzmj/sparrow/btn_hu_disabled.png", "胡");
    button("zzmj/button/exit_", "退出", hex(0xD0231F), 120, 50, 24, kNormalPressed);
    picture("zzmj/sparrow/menu_button_bg.png", 150, 120, [](cairo_t* cr) {
        panel(cr, 0, 0, 150, 120, 16, hex(0x0B2E20), hex(0x3E8F6A), 2);
    });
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
    picture("zzmj/sparrow/qingyise_v.png", 40, 120, [](cairo_t* cr) { panel(cr, 0, 0, 40, 120, 10, hex(0xE9762B), kGold, 2); });
    picture("zzmj/sparrow/qingyise_h.png", 120, 40, [](cairo_t* cr) { panel(cr, 0, 0, 120, 40, 10, hex(0xE9762B), kGold, 2); });
    picture("zzmj/bg/notice.png", 900, 44, [](cairo_t* cr) { panel(cr, 0, 0, 900, 44, 20, hex(0x0B2E20), hex(0x3E8F6A), 2); });
    picture("zzmj/bg/toast_bg.png", 60, 40, [](cairo_t* cr) { panel(cr, 0, 0, 60, 40, 14, hex(0x000000), hex(0x000000), 1); });
    digits("zzmj/fonts/score_num_small.png", 23, 38, kGold, 34);
}

} // namespace

int main(int argc, char** argv)
{
    return art::runArtTool(argc, argv, [] {
        drawButtons();
        drawTable();
    });
}
