/*
 * Checks that each Font value leads to the expected embedded file and Qt family, that repeated
 * calls to utils_getQtFont do not register the files again, and that unknown values throw.
 * Registrations are counted from the ids Qt hands out, a state shared by the whole process.
 */
#include "axes/FontFile.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "api/SharedApplication.h"

namespace {

struct FamilyCase {
    const char* name;
    Font font;
    const char* baseName;
    const char* family;
};

// Qt's font database needs the application object.
class QtFontFamily : public testing::TestWithParam<FamilyCase> {
protected:
    QApplication& application = utils_sharedApplication();
};

class QtFontRegistration : public testing::Test {
protected:
    QApplication& application = utils_sharedApplication();
};

TEST_P(QtFontFamily, IsTheFamilyQtReadsFromTheCompiledInFile) {
    const FamilyCase& c = GetParam();
    EXPECT_EQ(FontFile(c.font).baseName(), c.baseName);
    const QFont font = utils_getQtFont(c.font);
    EXPECT_EQ(font.family().toStdString(), c.family);
    // family() only repeats the name asked for; QFontInfo tells which font Qt really matched, so a
    // silent fallback shows up here.
    EXPECT_EQ(QFontInfo(font).family().toStdString(), c.family);
    EXPECT_FALSE(font.italic());
}

INSTANTIATE_TEST_SUITE_P(Fonts, QtFontFamily,
                         testing::Values(FamilyCase{"Arial", Font::Arial, "arial", "Liberation Sans"},
                                         FamilyCase{"Consola", Font::Consola, "consola", "Liberation Mono"}),
                         [](const testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

// Application font ids are handed out in order: a marker font registered
// before and after a run of calls shows how many registrations they made.
int registrationsDuring(const std::function<void()>& calls) {
    const QByteArray marker = FontFile(Font::Arial).readBytes();
    const int before = QFontDatabase::addApplicationFontFromData(marker);
    calls();
    const int after = QFontDatabase::addApplicationFontFromData(marker);
    // The second marker takes one id itself, hence the 1: ids 5 and 7 around the calls mean one
    // registration between them.
    return after - before - 1;
}

TEST_F(QtFontRegistration, HappensOncePerFontFile) {
    const auto manyCalls = [] {
        for (int call = 0; call < 3; ++call) {
            utils_getQtFont(Font::Arial);
            utils_getQtFont(Font::Consola);
        }
    };
    // An upper bound, because an earlier test in the same process may already have registered
    // either font.
    EXPECT_LE(registrationsDuring(manyCalls), 2);
    EXPECT_EQ(registrationsDuring(manyCalls), 0);
}

TEST_F(QtFontRegistration, RefusesAnUnknownFont) {
    // The unary plus turns both lambdas into plain function pointers, giving the list the single
    // element type it needs.
    for (const auto& call : {+[] { utils_getQtFont(static_cast<Font>(2)); },
                             +[] { FontFile(static_cast<Font>(-1)); }}) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid font.");
        }
    }
}

}  // namespace
