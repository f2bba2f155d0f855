#include "app/editor_edit.h"
#include "app/editor_new.h"
#include "model/defaults.h"
#include "view/layout.h"

#include <gtest/gtest.h>

#include <string>

namespace zid {
namespace {

constexpr Rgb Background{250, 251, 252};

// n clear glazings told apart by name and thickness, and gaps told apart by
// spacing and fill: gap i is (10 + i) mm with argon at i * 10 %.
Editor MakeEditor(int n) {
    Editor e;
    e.WindowBackground = Background;
    e.Marks.reset(Background);
    InitGasTable(e.System);
    EXPECT_TRUE(NewSystem(e.System, n));
    for (int j = 1; j <= n; ++j) {
        e.System.Layers[j].Name = "L" + std::to_string(j);
        e.System.Layers[j].Thickness = 0.001 * j;
    }
    for (int i = 1; i <= n - 1; ++i) {
        Gap& g = e.System.Gaps[i];
        g.Spacing = 0.010 + 0.001 * i;
        g.MoleFraction = {};
        g.MoleFraction[2] = 0.1 * i;
        g.MoleFraction[1] = 1 - 0.1 * i;
        g.GapName = "gap" + std::to_string(i);
        EXPECT_EQ(ComputeGapMixture(e.System, i), MixtureStatus::Ok);
    }
    return e;
}

Gap DefaultGapWithMixture(const LayerSystem& sys) {
    Gap g;
    SetDefaultGap(g);
    EXPECT_EQ(ComputeGapMixture(g, sys.Gases), MixtureStatus::Ok);
    return g;
}

// A gap moved to another slot: through the record (15 significant digits),
// with its mixture computed again.
Gap Recomputed(const Gap& g, const LayerSystem& sys) {
    ScrapGap record;
    GapToScrap(1, g, sys.UDGasName, record);
    Gap moved = g;
    EXPECT_TRUE(ScrapToGap(record, moved));
    EXPECT_EQ(ComputeGapMixture(moved, sys.Gases), MixtureStatus::Ok);
    return moved;
}

// A layer moved to another slot through the record.
Layer Moved(const Layer& l) {
    ScrapLayer record;
    LayerToScrap(l, record);
    Layer moved = l;
    EXPECT_TRUE(ScrapToLayer(record, moved));
    return moved;
}

EditOutcome Remove(Editor& e, int j) {
    BeginLayerEdit(e, j);
    EXPECT_EQ(e.Marks.LayerHighlightColour[j], PickedGreen);
    e.Layer.SetReset = "Delete";
    return FinishLayerEdit(e, j);
}

TEST(DeleteLayer, FirstMiddleAndLastOfThree) {
    struct Case {
        int deleted;
        const char* names[2];
        int gapFrom; // the old gap kept as gap 1; 0 for a default gap
    };
    const Case cases[] = {{1, {"L2", "L3"}, 2}, {2, {"L1", "L3"}, 0}, {3, {"L1", "L2"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        Editor e = MakeEditor(3);
        const LayerSystem before = e.System;
        const EditOutcome out = Remove(e, c.deleted);
        EXPECT_TRUE(out.Changed);
        EXPECT_TRUE(out.Message.empty());
        EXPECT_TRUE(e.Changed);
        EXPECT_EQ(e.System.LayerCount, 2);
        EXPECT_EQ(e.Layer.SetReset, "gone");
        EXPECT_EQ(e.Marks.LayerHighlightColour[c.deleted], LayerCyan);
        for (int j = 1; j <= 2; ++j) {
            EXPECT_EQ(e.System.Layers[j].Name, c.names[j - 1]);
            const int old = c.names[j - 1][1] - '0';
            EXPECT_EQ(e.System.Layers[j],
                      old == j ? before.Layers[old] : Moved(before.Layers[old]));
        }
        const Gap expected = c.gapFrom == 0 ? DefaultGapWithMixture(e.System)
                                            : Recomputed(before.Gaps[c.gapFrom], e.System);
        EXPECT_EQ(e.System.Gaps[1], expected);
        if (c.gapFrom == 0) {
            EXPECT_EQ(e.System.Gaps[1].Spacing, 0.0127);
        }
    }
}

TEST(DeleteLayer, MiddleOfFourKeepsTheGapAbove) {
    Editor e = MakeEditor(4);
    const LayerSystem before = e.System;
    Remove(e, 2);
    EXPECT_EQ(e.System.LayerCount, 3);
    EXPECT_EQ(e.System.Layers[2], Moved(before.Layers[3]));
    EXPECT_EQ(e.System.Layers[3], Moved(before.Layers[4]));
    EXPECT_EQ(e.System.Gaps[1], DefaultGapWithMixture(e.System));
    EXPECT_EQ(e.System.Gaps[2], Recomputed(before.Gaps[3], e.System));
}

TEST(DeleteLayer, TheOnlyLayerLeavesNoSystem) {
    Editor e = MakeEditor(1);
    const std::string name = e.System.SystemName;
    const EditOutcome out = Remove(e, 1);
    EXPECT_TRUE(out.Changed);
    EXPECT_EQ(e.System.LayerCount, 0);
    EXPECT_EQ(e.System.SystemName, name);
    EXPECT_EQ(e.Layer.SetReset, "gone");
    // Nothing is left to save, so nothing is asked.
    EXPECT_FALSE(HasUnsavedChanges(e));
}

TEST(InsertLayer, IntoGapTwoOfThree) {
    Editor e = MakeEditor(3);
    const LayerSystem before = e.System;
    BeginGapEdit(e, 2);
    EXPECT_EQ(e.Marks.GapHighlightColour[2], PickedYellow);
    EXPECT_EQ(e.GapRecord.SetReset, "reset");
    EXPECT_EQ(e.GapRecord.GapNumber, "2");
    e.GapRecord.SetReset = "Insert";
    const EditOutcome out = FinishGapEdit(e, 2);
    EXPECT_TRUE(out.Changed);
    EXPECT_TRUE(out.Message.empty());
    EXPECT_EQ(e.Marks.GapHighlightColour[2], Background);
    const LayerSystem& s = e.System;
    ASSERT_EQ(s.LayerCount, 4);
    EXPECT_EQ(s.Layers[1], before.Layers[1]);
    EXPECT_EQ(s.Layers[2], before.Layers[2]);
    EXPECT_EQ(s.Layers[3].Name, "CLEAR");
    EXPECT_EQ(s.Layers[3].Number, "0002");
    EXPECT_EQ(s.Layers[3].Thickness, 0.003);
    EXPECT_EQ(s.Layers[4], Moved(before.Layers[3]));
    EXPECT_EQ(s.Gaps[1], before.Gaps[1]);
    EXPECT_EQ(s.Gaps[2], DefaultGapWithMixture(s));
    EXPECT_EQ(s.Gaps[3], DefaultGapWithMixture(s));
}

TEST(InsertLayer, IntoGapOneOfFourMovesTheGapsAbove) {
    Editor e = MakeEditor(4);
    const LayerSystem before = e.System;
    MixtureStatus status;
    ASSERT_TRUE(InsertLayer(e.System, e.Layer, e.GapRecord, 1, status));
    EXPECT_EQ(status, MixtureStatus::Ok);
    EXPECT_EQ(e.System.LayerCount, 5);
    EXPECT_EQ(e.System.Layers[1], before.Layers[1]);
    EXPECT_EQ(e.System.Layers[2].Name, "CLEAR");
    for (int j = 2; j <= 4; ++j)
        EXPECT_EQ(e.System.Layers[j + 1], Moved(before.Layers[j]));
    EXPECT_EQ(e.System.Gaps[1], DefaultGapWithMixture(e.System));
    EXPECT_EQ(e.System.Gaps[2], DefaultGapWithMixture(e.System));
    EXPECT_EQ(e.System.Gaps[3], Recomputed(before.Gaps[2], e.System));
    EXPECT_EQ(e.System.Gaps[4], Recomputed(before.Gaps[3], e.System));
}

TEST(InsertLayer, EightLayersRefuse) {
    Editor e = MakeEditor(8);
    const LayerSystem before = e.System;
    MixtureStatus status;
    EXPECT_FALSE(InsertLayer(e.System, e.Layer, e.GapRecord, 3, status));
    EXPECT_EQ(e.System, before);
    // Through the record too: a message, nothing changed, not marked as edited.
    BeginGapEdit(e, 3);
    e.GapRecord.SetReset = "Insert";
    const EditOutcome out = FinishGapEdit(e, 3);
    EXPECT_FALSE(out.Changed);
    EXPECT_FALSE(out.Message.empty());
    EXPECT_EQ(e.System, before);
    EXPECT_FALSE(e.Changed);
}

TEST(SetResetWords, OnlyTheExactWordsAreActedOn) {
    {
        // "delete" is not "Delete": the record is taken back, nothing removed.
        Editor e = MakeEditor(3);
        const LayerSystem before = e.System;
        BeginLayerEdit(e, 2);
        e.Layer.SetReset = "delete";
        const EditOutcome out = FinishLayerEdit(e, 2);
        EXPECT_FALSE(out.Changed);
        EXPECT_EQ(e.System, before);
        EXPECT_EQ(e.Layer.SetReset, "glz_used");
    }
    {
        // "insert" is not "Insert", and not "set" either: nothing happens.
        Editor e = MakeEditor(3);
        const LayerSystem before = e.System;
        BeginGapEdit(e, 1);
        e.GapRecord.SetReset = "insert";
        EXPECT_FALSE(FinishGapEdit(e, 1).Changed);
        EXPECT_EQ(e.System, before);
        EXPECT_FALSE(e.Changed);
    }
    {
        // "SET" takes the edited gap back, and its mixture is computed.
        Editor e = MakeEditor(3);
        BeginGapEdit(e, 1);
        e.GapRecord.SetReset = "SET";
        e.GapRecord.Spacing = "0.02";
        e.GapRecord.GapType = "norm";
        e.GapRecord.GapName = "norm/000/100/000/000/000/000/none       ";
        for (int g = 1; g <= GasCount; ++g)
            e.GapRecord.MoleFraction[g] = g == 2 ? "1" : "0";
        const EditOutcome out = FinishGapEdit(e, 1);
        EXPECT_TRUE(out.Changed);
        EXPECT_TRUE(e.Changed);
        EXPECT_EQ(e.System.Gaps[1].Spacing, 0.02);
        EXPECT_EQ(e.System.Gaps[1].GapName, e.GapRecord.GapName);
        EXPECT_NEAR(e.System.Gaps[1].MixMhat, 39.948, 1e-3);
        // The record holds the gap again, as GapToScrap leaves it.
        EXPECT_EQ(e.GapRecord.SetReset, "reset");
        EXPECT_EQ(e.GapRecord.Spacing, "0.02");
    }
}

TEST(LayerEditor, CancelFlipAndLibraryWords) {
    {
        Editor e = MakeEditor(2);
        const LayerSystem before = e.System;
        BeginLayerEdit(e, 1);
        e.Layer.SetReset = "EscdEL";
        EXPECT_FALSE(FinishLayerEdit(e, 1).Changed);
        EXPECT_EQ(e.System, before);
        BeginLayerEdit(e, 1);
        e.Layer.SetReset = "EscGLF";
        EXPECT_FALSE(FinishLayerEdit(e, 1).Changed);
        EXPECT_EQ(e.System, before);
        EXPECT_FALSE(e.Changed);
    }
    {
        Editor e = MakeEditor(2);
        Layer& l = e.System.Layers[1];
        l.RhofSol = 0.1;
        l.RhobSol = 0.2;
        l.EmisfLW = 0.84;
        l.EmisbLW = 0.1;
        BeginLayerEdit(e, 1);
        ASSERT_TRUE(FlipScrapLayer(e.Layer));
        EXPECT_EQ(e.Layer.SetReset, "glz");
        EXPECT_TRUE(FinishLayerEdit(e, 1).Changed);
        EXPECT_EQ(l.RhofSol, 0.2);
        EXPECT_EQ(l.RhobSol, 0.1);
        EXPECT_EQ(l.EmisfLW, 0.1);
        EXPECT_NEAR(l.RhofLW, 0.9, 1e-15);
        EXPECT_NEAR(l.RhobLW, 0.16, 1e-15);
        EXPECT_TRUE(e.Changed);
    }
    {
        ScrapLayer blind;
        blind.Type = "VBD";
        blind.SetReset = "VBD loaded";
        EXPECT_FALSE(FlipScrapLayer(blind));
        EXPECT_EQ(blind.SetReset, "VBD loaded");
    }
}

TEST(GapEditor, CancelLeavesTheGapAndComputesNothing) {
    Editor e = MakeEditor(2);
    e.System.Gaps[1].MixMhat = 123; // would be recomputed by any take-back
    const LayerSystem before = e.System;
    BeginGapEdit(e, 1);
    EXPECT_FALSE(FinishGapEdit(e, 1).Changed);
    EXPECT_EQ(e.System, before);
    EXPECT_EQ(e.GapRecord.SetReset, "reset");
}

TEST(GapEditor, UnusableMixtureKeepsTheGap) {
    Editor e = MakeEditor(2);
    const LayerSystem before = e.System;
    BeginGapEdit(e, 1);
    e.GapRecord.SetReset = "set";
    for (int g = 1; g <= GasCount; ++g)
        e.GapRecord.MoleFraction[g] = "0"; // a normal gap with no gas
    const EditOutcome out = FinishGapEdit(e, 1);
    EXPECT_FALSE(out.Changed);
    EXPECT_NE(out.Message.find("no gas"), std::string::npos) << out.Message;
    EXPECT_EQ(e.System, before);
    EXPECT_FALSE(e.Changed);
}

// Geometry of a 1000 x 700 window: band 139 .. 484.
struct HitFixture : ::testing::Test {
    Editor e = MakeEditor(3);
    MainGeometry geo = LayoutMainWindow(1000, 700);
    void SetUp() override { ComputeLayerPositions(e.System, geo, e.Marks); }
    int L(int j) const { return e.Marks.LayerLeftX[j]; }
    int R(int j) const { return e.Marks.LayerRightX[j]; }
    int mid() const { return (geo.BandTop + geo.BandBottom) / 2; }
};

TEST_F(HitFixture, EdgesOfLayersGapsBandAndSides) {
    struct Case {
        int x, y;
        HitKind kind;
        int index;
        bool outdoor, indoor;
    };
    const Case cases[] = {
        {R(1) + 1, mid(), HitKind::Layer, 1, false, false},
        {L(1) - 1, mid(), HitKind::Layer, 1, false, false},
        {R(1) + 2, mid(), HitKind::Gap, 1, false, false},
        {L(2) - 2, mid(), HitKind::Gap, 1, false, false},
        {L(2) - 1, mid(), HitKind::Layer, 2, false, false},
        {R(3) + 1, mid(), HitKind::Layer, 3, false, false},
        {L(1) - 2, mid(), HitKind::Sides, 0, true, false},
        {0, mid(), HitKind::Sides, 0, true, false},
        {R(3) + 2, mid(), HitKind::Sides, 0, false, true},
        {L(2), geo.BandTop, HitKind::Nothing, 0, false, false},
        {L(2), geo.BandBottom, HitKind::Nothing, 0, false, false},
        {L(2), geo.BandTop + 1, HitKind::Layer, 2, false, false},
        {L(2), geo.BandBottom - 1, HitKind::Layer, 2, false, false},
        {0, geo.BandTop, HitKind::Nothing, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " y=" << c.y);
        const SchematicHit h = HitTest(e.System, e.Marks, geo, c.x, c.y);
        EXPECT_EQ(h.Kind, c.kind);
        EXPECT_EQ(h.Index, c.index);
        EXPECT_EQ(h.OutdoorSide, c.outdoor);
        EXPECT_EQ(h.IndoorSide, c.indoor);
    }
}

TEST_F(HitFixture, ZeroWidthLayerIsPickedWithinOnePixel) {
    e.System.Layers[2].Thickness = 0.0001;
    ComputeLayerPositions(e.System, geo, e.Marks);
    ASSERT_EQ(L(2), R(2));
    for (int dx : {-1, 0, 1})
        EXPECT_EQ(HitTest(e.System, e.Marks, geo, L(2) + dx, mid()).Index, 2);
    EXPECT_EQ(HitTest(e.System, e.Marks, geo, L(2) - 2, mid()).Kind, HitKind::Gap);
}

TEST_F(HitFixture, NoSystemIgnoresEveryPress) {
    e.System.LayerCount = 0;
    EXPECT_EQ(HitTest(e.System, e.Marks, geo, L(1), mid()).Kind, HitKind::Nothing);
    EXPECT_EQ(HitTest(e.System, e.Marks, geo, 0, mid()).Kind, HitKind::Nothing);
}

TEST_F(HitFixture, PressesNameTheirDialogsAndMarks) {
    struct Case {
        MouseButton button;
        int x;
        EditDialog dialog;
        bool marked;
    };
    const int gapX = (R(1) + L(2)) / 2;
    const Case cases[] = {
        {MouseButton::Left, L(1), EditDialog::LayerEditor, true},
        {MouseButton::Right, L(1), EditDialog::LayerExaminer, true},
        {MouseButton::Other, L(1), EditDialog::None, false},
        {MouseButton::Left, gapX, EditDialog::GapEditor, true},
        {MouseButton::Right, gapX, EditDialog::GapExaminer, true},
        {MouseButton::Other, gapX, EditDialog::None, true},
        {MouseButton::Left, 0, EditDialog::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const LayerSystem before = e.System;
        PressPlan p = BeginPress(e, geo, c.button, c.x, mid());
        EXPECT_EQ(p.Dialog, c.dialog);
        EXPECT_EQ(p.Marked, c.marked);
        if (p.Target.Kind == HitKind::Gap) {
            EXPECT_EQ(e.Marks.GapHighlightColour[1], PickedYellow);
        }
        if (p.Marked && p.Target.Kind == HitKind::Layer) {
            EXPECT_EQ(e.Marks.LayerHighlightColour[1], PickedGreen);
        }
        const EditOutcome out = FinishPress(e, p);
        EXPECT_FALSE(out.Changed);
        EXPECT_EQ(e.System, before);
        EXPECT_EQ(e.Marks.LayerHighlightColour[1], LayerCyan);
        EXPECT_EQ(e.Marks.GapHighlightColour[1], Background);
    }
    PressPlan side = BeginPress(e, geo, MouseButton::Left, 0, mid());
    EXPECT_EQ(side.Messages, std::vector<std::string>{OutdoorSideMessage});
    side = BeginPress(e, geo, MouseButton::Right, geo.FrameRight, mid());
    EXPECT_EQ(side.Messages, std::vector<std::string>{IndoorSideMessage});
    // A layer of no known kind has no examiner: nothing opens, nothing is marked.
    e.System.Layers[1].Type = "XYZ";
    const PressPlan unknown = BeginPress(e, geo, MouseButton::Right, L(1), mid());
    EXPECT_EQ(unknown.Dialog, EditDialog::None);
    EXPECT_FALSE(unknown.Marked);
    EXPECT_EQ(e.Marks.LayerHighlightColour[1], LayerCyan);
}

TEST(UnsavedChanges, Question) {
    EXPECT_EQ(SaveChangesQuestion("New 3-Layer System"), "Save the changes to New 3-Layer System?");
    Editor e = MakeEditor(2);
    EXPECT_FALSE(HasUnsavedChanges(e));
    e.Changed = true;
    EXPECT_TRUE(HasUnsavedChanges(e));
}

} // namespace
} // namespace zid
