// The pictures of the five layer examiners. Each picture is drawn from a few
// plain numbers (those the examiner reads back from its own text boxes) onto
// the whole canvas, whose width and height are the examiner's client area.
// The outdoor side of the layer is on the left, the indoor side on the right.
#pragma once

#include "model/model.h"
#include "model/scrap.h"
#include "view/canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace zid {

inline constexpr Rgb LongwaveRed{255, 0, 0};
inline constexpr Rgb DimensionBlue{0, 0, 255};
inline constexpr Rgb GlassGreen{0, 255, 0};

// The colours an examiner takes from the desktop and the system.
struct ExaminerColours {
    Rgb ButtonFace{240, 240, 240};
    Rgb SolarBeam = SolarBeamColour;
};

// Wipes the whole surface with the button-face colour.
void ClearExaminer(Canvas& canvas, const ExaminerColours& colours);

// Diffuse radiation leaving (x1, y1) around the direction towards (x2, y2):
// nine arrows as long as the central one, turned by 0, +-18, +-36, +-54 and
// +-72 degrees (the central one drawn twice).
void DrawArrowFan(Canvas& canvas, int x1, int y1, int x2, int y2, double f, double w,
                  const Pen& pen);

// A fabric in cross-section: fifteen black dashes of the given width down
// from yTop, the gap in each pitch in proportion to the openness.
void DrawFabricLine(Canvas& canvas, int x, int yTop, int yBottom, double openness, int lineWidth);

// Number text as a text box holds it, read as the paint reads it: a text
// that is no number counts as 0.
double BoxValue(std::string_view text);
// A length in metres as text, shown in millimetres in the general number form.
std::string MillimetreText(std::string_view metres);

// ---- Glazing layer ----

enum class GlazingView { Solar, Longwave };

struct GlazingPicture {
    double ThicknessMm = 0;
    double TauLW = 0, EmisfLW = 0, EmisbLW = 0;
    GlazingView View = GlazingView::Solar;
};

void PaintGlazingExaminer(Canvas& canvas, const GlazingPicture& p, const ExaminerColours& colours);

// ---- Venetian blind ----

enum class BlindView { Solar, Longwave, Geometry };

struct BlindPicture {
    double WoverR = 0; // as the text box holds it
    double WidthMm = 0, SpacingMm = 0, CrownMm = 0;
    BlindView View = BlindView::Geometry;
};

// Which decorations a slat carries.
struct SlatDecorations {
    bool Centre = false, Solar = false, Longwave = false, Thickness = false;
};

// One slat whose chord runs from (x1, y1) to (x2, y2), bowed by the ratio of
// its width to its radius of curvature (taken between 0.001 and 2), drawn as
// 14 chords of width 2 with the chosen decorations.
void DrawSlat(Canvas& canvas, double x1, double y1, double x2, double y2, double ratio,
              const SlatDecorations& show, Rgb colour, const ExaminerColours& colours);

void PaintBlindExaminer(Canvas& canvas, const BlindPicture& p, const ExaminerColours& colours);

// ---- Roller blind ----

struct RollerPicture {
    double TauSolBB = 0;
    double RollDiameter = 0; // metres
};

void PaintRollerExaminer(Canvas& canvas, const RollerPicture& p, const ExaminerColours& colours);

// ---- Insect screen ----

enum class ScreenView { Solar, Geometry, Longwave };

struct ScreenPicture {
    double WireMm = 0, PitchMm = 0;
    ScreenView View = ScreenView::Geometry;
};

// The drawn wire radius for a drawn pitch of step pixels.
int WireRadius(int step, double wireMm, double pitchMm);

void PaintScreenExaminer(Canvas& canvas, const ScreenPicture& p, const ExaminerColours& colours);

// ---- Drape ----

struct DrapePicture {
    double TauSolBB = 0;
};

void PaintDrapeExaminer(Canvas& canvas, const DrapePicture& p, const ExaminerColours& colours);

// ---- Any layer, as its examiner shows it ----

// The examiner's client area in pixels for a layer kind.
struct PictureSize {
    int width = 0, height = 0;
};
PictureSize ExaminerPictureSize(LayerKind kind);

// The view names of a kind, first the first view; empty for the roller blind
// and the drape, which have a single picture.
std::vector<std::string> ExaminerViewNames(LayerKind kind);

// Paints the examiner's picture of the layer in the record, in the named
// view (empty: the first). Returns false, drawing nothing, for a record of no
// layer kind or a view the kind does not have.
bool PaintExaminerPicture(Canvas& canvas, const ScrapLayer& scrap, const std::string& view,
                          const ExaminerColours& colours);

} // namespace zid
