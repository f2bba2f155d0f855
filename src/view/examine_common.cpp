// What the five examiner pictures share: the clearing, the arrow fan, the
// fabric line, the reading of text-box numbers and the choice of picture.
#include "model/numtext.h"
#include "view/examiners.h"
#include "view/schematic.h"

#include <algorithm>
#include <cmath>

namespace zid {

void ClearExaminer(Canvas& canvas, const ExaminerColours& colours) {
    const Rgb face = colours.ButtonFace;
    canvas.box(0, 0, canvas.width(), canvas.height(), Pen{face, 1, LineStyle::Solid}, &face);
}

void DrawArrowFan(Canvas& canvas, int x1, int y1, int x2, int y2, double f, double w,
                  const Pen& pen) {
    for (int i = 1; i <= 5; ++i) {
        const double a = (i - 1) / 5.0 * 90 * 3.1415927 / 180;
        const double ca = std::cos(a), sa = std::sin(a);
        const int cx = R((1 - ca) * x1 + ca * x2);
        const int cy = R((1 - ca) * y1 + ca * y2);
        const int d = R((y2 - static_cast<double>(y1)) * sa);
        const int e = R((x1 - static_cast<double>(x2)) * sa);
        DrawArrow(canvas, x1, y1, R(double(cx) + d), R(double(cy) + e), f, w, pen);
        DrawArrow(canvas, x1, y1, R(double(cx) - d), R(double(cy) - e), f, w, pen);
    }
}

void DrawFabricLine(Canvas& canvas, int x, int yTop, int yBottom, double openness, int lineWidth) {
    const int p = R(std::abs(double(yBottom) - yTop) / 15);
    const int g = R(p * openness);
    const Pen pen{Rgb{0, 0, 0}, lineWidth, LineStyle::Solid};
    for (int i = 1; i <= 15; ++i) {
        const int ys = R(yTop + double(p) * (i - 1));
        const int ye = R(double(ys) + p - g - 1);
        canvas.line(x, ys, x, ye, pen);
    }
}

double BoxValue(std::string_view text) {
    const std::optional<double> v = ParseNumber(text);
    return v && std::isfinite(*v) ? *v : 0.0;
}

std::string MillimetreText(std::string_view metres) {
    return GeneralNumber(BoxValue(metres) * 1000);
}

PictureSize ExaminerPictureSize(LayerKind kind) {
    // The examiners' sizes in twips, at 15 twips to a pixel.
    switch (kind) {
    case LayerKind::Glazing:
        return {12360 / 15, 7605 / 15};
    case LayerKind::VenetianBlind:
        return {12240 / 15, 10035 / 15};
    case LayerKind::RollerBlind:
        return {10695 / 15, 9060 / 15};
    case LayerKind::InsectScreen:
        return {10500 / 15, 8250 / 15};
    case LayerKind::Drape:
        return {9870 / 15, 7635 / 15};
    case LayerKind::Unknown:
        break;
    }
    return {};
}

std::vector<std::string> ExaminerViewNames(LayerKind kind) {
    switch (kind) {
    case LayerKind::Glazing:
        return {"solar", "longwave"};
    case LayerKind::VenetianBlind:
        return {"solar", "longwave", "geometry"};
    case LayerKind::InsectScreen:
        return {"solar", "geometry", "longwave"};
    default:
        return {};
    }
}

bool PaintExaminerPicture(Canvas& canvas, const ScrapLayer& scrap, const std::string& view,
                          const ExaminerColours& colours) {
    const LayerKind kind = LayerKindOf(scrap.Type);
    if (kind == LayerKind::Unknown)
        return false;
    const std::vector<std::string> names = ExaminerViewNames(kind);
    int index = 0;
    if (!view.empty()) {
        auto it = std::find(names.begin(), names.end(), view);
        if (it == names.end())
            return false;
        index = static_cast<int>(it - names.begin());
    }
    switch (kind) {
    case LayerKind::Glazing: {
        GlazingPicture p;
        p.ThicknessMm = BoxValue(MillimetreText(scrap.Thickness));
        p.TauLW = BoxValue(scrap.TauLW);
        p.EmisfLW = BoxValue(scrap.EmisfLW);
        p.EmisbLW = BoxValue(scrap.EmisbLW);
        p.View = index == 0 ? GlazingView::Solar : GlazingView::Longwave;
        PaintGlazingExaminer(canvas, p, colours);
        break;
    }
    case LayerKind::VenetianBlind: {
        BlindPicture p;
        p.WoverR = BoxValue(scrap.SlatWoverR);
        p.WidthMm = BoxValue(MillimetreText(scrap.SlatWidth));
        p.SpacingMm = BoxValue(MillimetreText(scrap.SlatSpacing));
        p.CrownMm = BoxValue(MillimetreText(scrap.SlatCrown));
        constexpr BlindView views[] = {BlindView::Solar, BlindView::Longwave, BlindView::Geometry};
        p.View = views[index];
        PaintBlindExaminer(canvas, p, colours);
        break;
    }
    case LayerKind::RollerBlind:
        PaintRollerExaminer(
            canvas, RollerPicture{BoxValue(scrap.TauSolBBroll), BoxValue(scrap.RollDiameter)},
            colours);
        break;
    case LayerKind::InsectScreen: {
        ScreenPicture p;
        p.WireMm = BoxValue(MillimetreText(scrap.Wired));
        p.PitchMm = BoxValue(MillimetreText(scrap.Pitch));
        constexpr ScreenView views[] = {ScreenView::Solar, ScreenView::Geometry,
                                        ScreenView::Longwave};
        p.View = views[index];
        PaintScreenExaminer(canvas, p, colours);
        break;
    }
    case LayerKind::Drape:
        PaintDrapeExaminer(canvas, DrapePicture{BoxValue(scrap.TauSolBBfab)}, colours);
        break;
    case LayerKind::Unknown:
        return false;
    }
    return true;
}

} // namespace zid
