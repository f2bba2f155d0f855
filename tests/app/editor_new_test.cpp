#include "app/editor_new.h"
#include "gas/mixture.h"
#include "model/defaults.h"

#include <gtest/gtest.h>

namespace zid {
namespace {

TEST(NewSystem, NameForEachCount) {
    EXPECT_EQ(NewSystemName(1), "New 1-Layer System");
    EXPECT_EQ(NewSystemName(3), "New 3-Layer System");
    EXPECT_EQ(NewSystemName(8), "New 8-Layer System");
}

TEST(NewSystem, BuildsClearPanesAndAirGapsWithMixtures) {
    for (int n = 1; n <= 8; ++n) {
        LayerSystem sys;
        InitGasTable(sys);
        sys.OutputFormat = 2;
        sys.UDGasName = "MyGas";
        ASSERT_TRUE(NewSystem(sys, n));
        EXPECT_EQ(sys.LayerCount, n);
        EXPECT_EQ(sys.SystemName, NewSystemName(n));
        EXPECT_EQ(sys.OutputFormat, 1);
        EXPECT_EQ(sys.UDGasName, "MyGas");
        Layer clear;
        SetDefaultLayer(clear);
        for (int j = 1; j <= n; ++j)
            EXPECT_EQ(sys.Layers[j], clear) << j;
        for (int i = 1; i <= n - 1; ++i) {
            Gap expected;
            SetDefaultGap(expected);
            ASSERT_EQ(ComputeGapMixture(expected, sys.Gases), MixtureStatus::Ok);
            EXPECT_EQ(sys.Gaps[i], expected) << i;
            EXPECT_GT(sys.Gaps[i].MixMhat, 28.0);
        }
        // Gaps beyond the system are left alone.
        for (int i = n; i <= MaxGaps; ++i)
            EXPECT_EQ(sys.Gaps[i].MixMhat, 0.0);
    }
}

TEST(NewSystem, TwoLayersAre18Point7MillimetresThick) {
    LayerSystem sys;
    InitGasTable(sys);
    ASSERT_TRUE(NewSystem(sys, 2));
    EXPECT_NEAR(LayerWidth(sys.Layers[1]) + sys.Gaps[1].Spacing + LayerWidth(sys.Layers[2]), 0.0187,
                1e-12);
}

TEST(NewSystem, CancelOrImpossibleCountChangesNothing) {
    LayerSystem sys;
    InitGasTable(sys);
    ASSERT_TRUE(NewSystem(sys, 5));
    sys.SystemName = "Mine";
    sys.OutputFormat = 2;
    const LayerSystem before = sys;
    for (int n : {0, -1, 9}) {
        EXPECT_FALSE(NewSystem(sys, n));
        EXPECT_EQ(sys.LayerCount, 5);
        EXPECT_EQ(sys.SystemName, "Mine");
        EXPECT_EQ(sys.OutputFormat, 2);
        EXPECT_EQ(sys.Layers, before.Layers);
        EXPECT_EQ(sys.Gaps, before.Gaps);
    }
}

TEST(NewSystem, AcceptHoldsTheCountWithinOneToEight) {
    LayerSystem sys;
    AcceptNewLayerCount(sys, 12);
    EXPECT_EQ(sys.LayerCount, 8);
    EXPECT_EQ(sys.SystemName, "New 8-Layer System");
}

} // namespace
} // namespace zid
