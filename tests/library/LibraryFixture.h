#pragma once
#include "common/TestSupport.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "library/LibraryState.h"
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

// Fresh component, settings, protocol and library state with a scratch folder as data folder.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetState();
        core::resetEinstellungen();
        core::resetProtokoll();
        library::resetState();
        core::einstellungen().NetzWerkPfad = scratch.path() + QStringLiteral("/");
    }
    void TearDown() override
    {
        core::resetEinstellungen();
        library::resetState();
    }

    testsupport::ScratchDir scratch;
};
