#include "app/editor_setup.h"

#include <gtest/gtest.h>

namespace zid {
namespace {

struct SetupCase {
    int layerCount;
    const char* systemName;
    const char* udGasName;
    bool showGapSymbols;
    bool udGasEnabled;
    const char* nameCaption;
    bool nameEnabled;
    const char* gapCaption;
};

TEST(SetupButtons, FollowTheSystem) {
    const SetupCase cases[] = {
        {0, "", "none", true, true, NameSystemCaption, false, DisableGapSymbolsCaption},
        {2, "", "NONE", false, true, NameSystemCaption, true, EnableGapSymbolsCaption},
        {3, "Office", "CO2", true, false, RenameSystemCaption, true, DisableGapSymbolsCaption},
        {1, " ", "", false, false, RenameSystemCaption, true, EnableGapSymbolsCaption},
        {0, "Kept name", " none", true, false, RenameSystemCaption, false,
         DisableGapSymbolsCaption},
    };
    for (const SetupCase& c : cases) {
        LayerSystem sys;
        sys.LayerCount = c.layerCount;
        sys.SystemName = c.systemName;
        sys.UDGasName = c.udGasName;
        sys.ShowGapSymbols = c.showGapSymbols;
        const SetupButtons b = SetupButtonStates(sys);
        SCOPED_TRACE(std::string(c.systemName) + "|" + c.udGasName);
        EXPECT_EQ(b.UDGasEnabled, c.udGasEnabled);
        EXPECT_EQ(b.SystemNameCaption, c.nameCaption);
        EXPECT_EQ(b.SystemNameEnabled, c.nameEnabled);
        EXPECT_EQ(b.GapSymbolsCaption, c.gapCaption);
    }
}

TEST(SetupButtons, GapSymbolsToggleBackAndForth) {
    LayerSystem sys;
    ToggleGapSymbols(sys);
    EXPECT_FALSE(sys.ShowGapSymbols);
    EXPECT_EQ(SetupButtonStates(sys).GapSymbolsCaption, EnableGapSymbolsCaption);
    ToggleGapSymbols(sys);
    EXPECT_TRUE(sys.ShowGapSymbols);
    EXPECT_EQ(SetupButtonStates(sys).GapSymbolsCaption, DisableGapSymbolsCaption);
}

TEST(OutputFormatChoice, OpensOnTheToolkitUnlessTheFormatIsTwo) {
    LayerSystem sys;
    for (int format : {1, 2, 3, 0, -1}) {
        for (int confirm : {0, 1, 2}) {
            sys.OutputFormat = format;
            sys.ConfirmOnSave = confirm;
            const OutputFormatChoice c = OutputFormatChoiceOf(sys);
            EXPECT_EQ(c.EspR, format == 2);
            EXPECT_EQ(c.Confirm, confirm == 1);
            // OK with the dialog as it opened.
            ApplyOutputFormatChoice(sys, c);
            EXPECT_EQ(sys.OutputFormat, format == 2 ? 2 : 1);
            EXPECT_EQ(sys.ConfirmOnSave, confirm == 1 ? 1 : 0);
        }
    }
}

} // namespace
} // namespace zid
