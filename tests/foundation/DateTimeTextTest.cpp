/*
 * Tests FormatDateTimeText, which turns an AutomationDate (a day count with a fractional time of
 * day) into text by a style number, a kind of field set and a 12- or 24-hour clock. The
 * parameterised table covers styles 0 to 3, styles and kinds out of range falling back to a
 * default, and the first and last representable days. Loose tests cover a missing value meaning
 * today, and the clock setting taken from the default QLocale.
 */
#include "text/DateTimeText.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

namespace quillmoor {
namespace {

// Two fixed instants: 15:04:05 tells the 12-hour clock (03) from the 24-hour one (15), and
// 00:00:09 shows hour zero as 12 on a 12-hour clock and 00 on a 24-hour one.
const AutomationDate kAfternoon = ToAutomationDate(QDateTime(QDate(2026, 3, 7), QTime(15, 4, 5)));
const AutomationDate kMidnight = ToAutomationDate(QDateTime(QDate(2026, 12, 31), QTime(0, 0, 9)));

struct FormatCase {
  const char* name;
  AutomationDate when;
  int style;
  int kind;
  ClockSetting clock;
  const char* expected;
};

// Prints only the case name, so a failing parameter is reported by name instead of as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatDateTimeTextTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatDateTimeTextTable, GivesTheText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatDateTimeText(c.when, c.style, c.kind, c.clock), c.expected);
}

// Short aliases so each table row stays on one line.
constexpr ClockSetting k24 = ClockSetting::TwentyFourHour;
constexpr ClockSetting k12 = ClockSetting::TwelveHour;

// In the style 2 row the 12-hour time uses slashes like the date ("03/04/05"). Styles 9 and -1
// fall back to style 0, and kinds 6 and -1 fall back to DateAndTime.
INSTANTIATE_TEST_SUITE_P(
    Styles, FormatDateTimeTextTable,
    testing::Values(
        // The pattern's trailing space and the joining space stand between date and time.
        FormatCase{"Style0DateAndTime", kAfternoon, 0, DateAndTime, k24, "2026年03月07日  15时04分05秒"},
        FormatCase{"Style0DateOnlyKeepsJoiningSpace", kAfternoon, 0, DateOnly, k12, "2026年03月07日 "},
        FormatCase{"Style0MonthDay", kAfternoon, 0, MonthDay, k24, "03月07日 "},
        FormatCase{"Style0TimeOnlyStartsWithSpace", kAfternoon, 0, TimeOnly, k24, " 15时04分05秒"},
        FormatCase{"Style1HourMinute24", kAfternoon, 1, HourMinute, k24, " 15:04"},
        FormatCase{"Style1HourMinute12", kAfternoon, 1, HourMinute, k12, " 03:04"},
        FormatCase{"Style1MinuteSecond24", kAfternoon, 1, MinuteSecond, k24, " 04:05"},
        FormatCase{"Style1MinuteSecond12", kAfternoon, 1, MinuteSecond, k12, " 04:05"},
        FormatCase{"Style1DateAndTime", kAfternoon, 1, DateAndTime, k24, "2026-03-07  15:04:05"},
        FormatCase{"Style2DateAndTime12", kAfternoon, 2, DateAndTime, k12, "2026/03/07  03/04/05"},
        FormatCase{"Style3EightAndSixDigits", kAfternoon, 3, DateAndTime, k24, "20260307 150405"},
        FormatCase{"Style3DateOnly", kAfternoon, 3, DateOnly, k24, "20260307 "},
        FormatCase{"Style9CountsAsStyle0", kAfternoon, 9, DateOnly, k24, "2026年03月07日 "},
        FormatCase{"StyleMinus1CountsAsStyle0", kAfternoon, -1, MonthDay, k24, "03月07日 "},
        FormatCase{"Kind6CountsAsDateAndTime", kAfternoon, 1, 6, k24, "2026-03-07  15:04:05"},
        FormatCase{"KindMinus1CountsAsDateAndTime", kAfternoon, 3, -1, k24, "20260307 150405"},
        FormatCase{"MidnightOn12HourClockIs12", kMidnight, 1, TimeOnly, k12, " 12:00:09"},
        FormatCase{"MidnightOn24HourClockIs00", kMidnight, 1, TimeOnly, k24, " 00:00:09"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Range rows: -657434 is 0100-01-01 and 2958465.99999 is 9999-12-31. A fraction of 0.99999 is
// 86399.1 seconds, shown as 23:59:59, so it never rolls into the next day. One day past either
// end, or NaN, gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    CalendarRange, FormatDateTimeTextTable,
    testing::Values(
        FormatCase{"FirstDayOfYear100", -657434.0, 1, DateOnly, k24, "0100-01-01 "},
        FormatCase{"LastSecondOfYear9999", 2958465.99999, 1, DateAndTime, k24, "9999-12-31  23:59:59"},
        // Before 1899-12-30 the day counts back but the fraction still runs forward.
        FormatCase{"NegativeDateWithFraction", -1.25, 1, DateAndTime, k24, "1899-12-29  06:00:00"},
        FormatCase{"BeforeYear100IsEmpty", -657435.0, 1, DateAndTime, k24, ""},
        FormatCase{"AfterYear9999IsEmpty", 2958466.0, 0, DateOnly, k24, ""},
        FormatCase{"NotANumberIsEmpty", std::nan(""), 0, DateOnly, k24, ""}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// Builds the expected text with the same pattern as style 0 DateOnly, including its trailing
// space.
TEST(FormatDateTimeText, WithoutAValueFormatsToday) {
  const std::string expected =
      QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日 ")).toStdString();
  EXPECT_EQ(FormatDateTimeText(std::nullopt, 0, DateOnly), expected);
}

// Swaps the process-wide default locale, so the saved one is put back at the end. Only EXPECTs are
// used, so a failure still reaches the restore. The overload without a clock argument must follow
// UserClockSetting: German gives 15, US English gives 03.
TEST(FormatDateTimeText, ClockSettingComesFromTheLocale) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(UserClockSetting(), ClockSetting::TwentyFourHour);
  EXPECT_EQ(FormatDateTimeText(kAfternoon, 1, HourMinute), " 15:04");
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(UserClockSetting(), ClockSetting::TwelveHour);
  EXPECT_EQ(FormatDateTimeText(kAfternoon, 1, HourMinute), " 03:04");
  QLocale::setDefault(saved);
}

}  // namespace
}  // namespace quillmoor
