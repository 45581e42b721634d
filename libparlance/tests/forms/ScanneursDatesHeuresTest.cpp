// The scanners of dates and times, each through a table of texts: what each
// records (length, sub-type, flag passed) or that it records nothing; then the
// checks they make after a match.

#include <gtest/gtest.h>

#include <string>

#include "libparlance/tests/forms/CasScanneur.h"

namespace {

using casscanneur::Cas;
using casscanneur::kAucune;
using casscanneur::L;
using casscanneur::Verifie;

// The third column is where the scan starts and the fourth the length expected from there, or
// kAucune for no form. The longest complete reading stands even when the text goes on in a way
// that no longer fits: 12/05/20201 gives 10 units and leaves the last digit out, and 12/05/201
// gives 8, the date 12/05/20. A change to the accepted shapes can therefore shorten a result
// without making it disappear.
TEST(ScanDate, TableOfDates)
{
    // The values decide the order of the groups. In 32/12/2020 the 32 can be no day, so it is read
    // as year 32, month 12, day 20, and the match ends after 8 units. In 1/14/00/8:49 the 14 can
    // be no month, and a month-first date takes no time, hence 7; 1/12/00/8:49 also reads day
    // first and runs to 12. Minutes may have one digit here, so "31 12 2020 8:60" stops after 8:6,
    // at 14.
    Cas const cas[] = {
        // One separator of each kind, and colons.
        {"solidus", u"12/05/2020", 0, 10},
        {"hyphen_year_first", u"2020-12-31", 0, 10},
        {"en_dash", u"12\u201305\u20132020", 0, 10},
        {"em_dash", u"12\u201405\u20142020", 0, 10},
        {"colons", u"31:12:2020", 0, 10},
        {"colons_year_first", u"2020:12:31", 0, 10},
        {"short_groups", u"1-5-20", 0, 6},
        {"year_first_short", u"20/1/5", 0, 6},
        {"month_first", u"12/31/2020", 0, 10},
        {"month_first_short_year", u"1/14/00", 0, 7},
        // A time after the date's own separator.
        {"time_after_separator", u"31/12/2020/14:30", 0, 16},
        {"time_after_space_not_taken", u"31/12/2020 14:30", 0, 10},
        {"one_digit_time", u"1/1/2020/1:1", 0, 12},
        {"time_then_letter", u"12/05/2020/24:59x", 0, 16},
        {"en_dash_time", u"7\u20133\u20131999\u20138:5", 0, L(u"7\u20133\u20131999\u20138:5")},
        {"dotted_time", u"2020.12.31.23:59", 0, 16},
        // Runs of spaces need a time.
        {"spaces_with_time", u"12 5 2020 12:30", 0, 15},
        {"spaces_without_time", u"12 5 2020", 0, kAucune},
        {"spaces_year_first", u"2020 12 31 24:00", 0, 16},
        {"long_space_runs", u"12 05  2020   9:5", 0, 17},
        // Out of bounds, mixed separators, words.
        {"month_13", u"13/13/2020", 0, kAucune},
        {"zeros", u"00/00/00", 0, kAucune},
        {"day_0", u"0/5/20", 0, kAucune},
        {"one_digit_year", u"1/1/1", 0, kAucune},
        {"two_separators", u"12-05/2020", 0, kAucune},
        {"month_name", u"12 janvier 2020", 0, kAucune},
        // No calendar.
        {"february_31", u"31/02/2020", 0, 10},
        {"february_29", u"29/02/2021", 0, 10},
        {"short_year", u"10/10/10", 0, 8},
        {"colons_short_year", u"12:05:20", 0, 8},
        // Longest match and its fallback.
        {"month_first_no_time", u"1/14/00/8:49", 0, 7},
        {"either_order_takes_time", u"1/12/00/8:49", 0, 12},
        {"five_digit_year", u"12/05/20201", 0, 10},
        {"three_digit_year", u"12/05/201", 0, 8},
        {"day_32_reads_year_first", u"32/12/2020", 0, 8},
        {"hour_25", u"12/05/2020/25:00", 0, 10},
        {"minute_60", u"31 12 2020 8:60", 0, 14},
        // Later in a text; the unit before plays no part.
        {"in_text", u"Le 3, 12/05/2020 !", 6, 10},
        {"digit_before", u"112/05/2020", 1, 10},
        {"flag_through", u"12/05/2020", 0, 10, std::nullopt, true},
        {"refused_by_ajouteforme", u"12/05/2020", 0, 10, std::nullopt, false, std::nullopt, false},
        {"beyond_text", u"12/05/2020", 11, kAucune},
        {"empty", u"", 0, kAucune},
    };
    // The start is part of the row, so the same loop covers a date inside a text (position 6), one
    // entered after a digit (position 1 of 112/05/2020 still gives 10) and a start at 11 in a text
    // of 10 units, which must record nothing.
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanDate, kCategFSDate, 11);
}

// Dates written with full stops that a decimal number could be are refused, and
// no shorter date is tried in their place.
TEST(ScanDate, CheckOfDottedDates)
{
    // Two kinds of dotted date pass: a four-digit year in front (2020.1.5), or two-digit first and
    // second groups with a third that begins with 0 (31.12.09, 31.12.0999). 5.12.09 fails on its
    // one-digit first group and 31.12.1999 on the 1 that opens its third. 5/12/09 shows that the
    // same digits pass with another separator.
    Cas const cas[] = {
        {"year_first", u"2020.12.31", 0, 10},
        {"year_first_short_groups", u"2020.1.5", 0, 8},
        {"year_first_time", u"2020.12.31.23:59", 0, 16},
        {"third_group_0", u"05.12.09", 0, 8},
        {"third_group_0_long", u"31.12.0999", 0, 10},
        {"third_group_0_first_0", u"09.12.05", 0, 8},
        {"day_two_digits_short_year", u"31.12.09", 0, 8},
        {"first_group_one_digit", u"5.12.09", 0, kAucune},
        {"second_group_one_digit", u"12.5.09", 0, kAucune},
        {"both_one_digit", u"1.1.2020", 0, kAucune},
        {"third_group_1_9", u"31.12.1999", 0, kAucune},
        {"four_digit_year", u"12.05.2020", 0, kAucune},
        {"short_year", u"12.05.20", 0, kAucune},
        {"first_0", u"09.12.31", 0, kAucune},
        // Refused whole: 12.05.20 would have been a date of its own.
        {"no_fallback", u"12.05.2020 x", 0, kAucune},
        // Other separators are not concerned.
        {"solidus", u"5/12/09", 0, 7},
    };
    // These rows go through ScanDate itself, so they hold the match and the check together: a
    // kAucune here means that the text was refused as a whole, not cut down to a shorter form.
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanDate, kCategFSDate, 11);
}

// This scanner takes the bare hour and minute, with an hour of up to 24 and exactly two minute
// digits. ScanHeure must record nothing for 24:00, which is expected here with length 5, so the
// two tables have to change together.
TEST(ScanHeureHHMM, TableOfTimes)
{
    // With two minute digits required, 12:60 gives nothing, where the time after a date would fall
    // back to one digit. 12:345 still gives 5, since a digit after the match does not undo it, and
    // "x12:34" entered at 1 shows that a letter before it does not either. Spaces around the colon
    // are refused, unlike in ScanHeureHHMMSS.
    Cas const cas[] = {
        {"midnight_24", u"24:00", 0, 5},
        {"short_hour", u"9:05", 0, 4},
        {"hour_25", u"25:00", 0, kAucune},
        {"minute_60", u"12:60", 0, kAucune},
        {"one_digit_minute", u"1:5", 0, kAucune},
        {"spaces", u"12 : 34", 0, kAucune},
        {"third_minute_digit", u"12:345", 0, 5},
        {"letter_before", u"x12:34", 1, 5},
        {"flag_through", u"9:05", 0, 4, std::nullopt, true},
        {"refused_by_ajouteforme", u"9:05", 0, 4, std::nullopt, false, std::nullopt, false},
    };
    // The flag_through row passes true and names no other value to expect; compare the ScanHeure
    // rows that pass true and expect false.
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanHeureHHMM, kCategFSHeure, 3);
}

// A time with seconds may have spaces around its colons and a seconds word behind it. The spaces
// before that word belong to the match when the word follows: "9:05:07 s." gives 10, but "9:05:07
// x" stays at 7.
TEST(ScanHeureHHMMSS, TableOfTimes)
{
    // The seconds word needs no boundary after it. "9:05:07 se" gives 9, the time, the space and
    // the s, with the e left out; "9:05:07sur" gives 8 in the same way. Minutes and seconds both
    // need two digits, so 9:5:07 and 10:15:3 give nothing, and 10:15 without seconds is not
    // shortened into a form.
    Cas const cas[] = {
        {"plain", u"10:15:30", 0, 8},
        {"spaced", u"10 : 15 : 30", 0, 12},
        {"last_second", u"24:59:59", 0, 8},
        {"no_seconds", u"10:15", 0, kAucune},
        {"second_60", u"10:15:60", 0, kAucune},
        {"hour_25", u"25:00:00", 0, kAucune},
        {"one_digit_second", u"10:15:3", 0, kAucune},
        {"space_in_hour", u"1 0:15:30", 0, kAucune},
        {"s_dot", u"9:05:07 s.", 0, 10},
        {"sec_dot", u"9:05:07 sec.", 0, 12},
        {"se", u"9:05:07 se", 0, 9},
        {"spaces_not_taken", u"9:05:07  x", 0, 7},
        {"word_glued", u"9:05:07sur", 0, 8},
        {"sec_glued", u"9:05:07sec", 0, 10},
        {"one_digit_minute", u"9:5:07", 0, kAucune},
        {"flag_through", u"10:15:30", 0, 8, std::nullopt, true},
    };
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanHeureHHMMSS, kCategFSHeure, 4);
}

// Times written with words or an am/pm marker. The sub-type depends on the shape: 3 for hours with
// or without minutes, 4 once a minutes word follows the hour and minutes, 5 for minutes and
// seconds without an hour. The shape also decides whether the caller's flag survives, which is why
// many rows give both the flag passed and the one expected.
TEST(ScanHeure, TableOfTimes)
{
    // stAucun holds -1 and is not an empty optional: the hundredths rows state a value to compare,
    // where nullopt in the other tables states none.
    std::optional<int> const st3 = 3, st4 = 4, st5 = 5, stAucun = -1;
    // Words are matched by their longest known beginning: "2 heures" gives 3, the "2 h", and
    // 12h30mins gives 8 without the s. 9h60 gives 3, hour 9 and minute 6, since one minute digit
    // is enough after h. The final stop of a marker counts only when both letters are dotted: "9
    // am." gives 4, but "9 h 30 a.m." gives 11.
    Cas const cas[] = {
        // Plain colon times are not this scanner's.
        {"colon_time", u"12:34", 0, kAucune},
        {"colon_24", u"24:00", 0, kAucune},
        {"colon_seconds", u"10:15:30", 0, kAucune},
        {"colon_60", u"12:60", 0, kAucune},
        // Shape 1 replaces the caller's flag with false.
        {"hour_word", u"9h", 0, 2, st3, true, false},
        {"hour_word_spaced", u"9 h", 0, 3, st3, true, false},
        {"hres", u"2 hres", 0, 6, st3, true, false},
        {"capital_h", u"9 H", 0, 3, st3, true, false},
        {"heures", u"2 heures", 0, 3, st3, true, false},
        {"capital_hr", u"9 Hr 30", 0, 3, st3, true, false},
        {"hour_24", u"24h", 0, 3, st3, false, false},
        {"hour_0", u"0h", 0, 2, st3},
        {"hour_25", u"25h00", 0, kAucune},
        // The other shapes keep it.
        {"hour_word_marker", u"9h am", 0, 5, st3, true, true},
        {"hour_minutes", u"9 h 30", 0, 6, st3, true, true},
        {"hour_minutes_glued", u"9H05", 0, 4, st3},
        {"minute_60", u"9h60", 0, 3, st3},
        {"seconds_word_without_minutes_word", u"9h30 s", 0, 4, st3},
        {"hour_minutes_marker", u"9 h 30 a.m.", 0, 11, st3},
        {"hres_minutes", u"9 hres 30", 0, 9, st3},
        {"marker", u"9am", 0, 3, st3},
        {"marker_dotted", u"9 P.M", 0, 5, st3},
        {"marker_p_m", u"9 p.m", 0, 5, st3},
        {"marker_then_stop", u"9 am.", 0, 4, st3},
        {"marker_space_m", u"9 a. m", 0, kAucune},
        {"colon_marker", u"12:30 pm", 0, 8, st3},
        {"colon_spaced_marker", u"9 : 30 am", 0, 9, st3},
        {"colon_midnight_marker", u"00:00 am", 0, 8, st3},
        {"colon_hour_word", u"10:15 h", 0, 7, st3},
        {"colon_spaces_hour_word", u"9:30   h", 0, 8, st3},
        {"colon_spaced_hour_word", u"9 :30 h", 0, kAucune},
        {"dot_marker", u"9.30 am", 0, 7, st3},
        {"dot_spaced_marker", u"9 . 30 pm", 0, 9, st3},
        {"dot_hour_word", u"9.30 h", 0, kAucune},
        // Shape 8, sub-type 4.
        {"minutes_word", u"12 h 30 min", 0, 11, st4},
        {"minutes_word_glued", u"12h30min", 0, 8, st4},
        {"mins", u"12h30mins", 0, 8, st4},
        {"mn_dot", u"9 h 30 mn.", 0, 10, st4},
        {"seconds", u"10 h 15 min 30 s", 0, 16, st4},
        {"seconds_glued", u"10h15m30s", 0, 9, st4},
        {"minutes_marker", u"9h12min am", 0, 10, st4},
        {"seconds_marker", u"12 h 30 min 45 s pm", 0, 19, st4},
        {"seconds_word_stops", u"9 h 30 min 15 sec 20", 0, 17, st4},
        // Minutes and seconds, sub-type 5.
        {"min_s", u"5 min 30 s", 0, 10, st5},
        {"min_two_digits", u"05 min 30 s", 0, 11, st5},
        {"min_no_word", u"25 min 30", 0, 9, st5},
        {"mn_dot_sec_dot", u"7mn. 24 sec.", 0, 12, st5},
        {"glued", u"5min30s", 0, 7, st5},
        {"m_spaced", u"5 m 30 s", 0, 8, st5},
        {"m_dot_spaced", u"5 m. 30 s", 0, 9, st5},
        {"m_glued_s", u"5m30s", 0, 5, st5},
        {"m_dot_glued_s", u"9m.12s", 0, 6, st5},
        {"one_digit_s", u"9m1s", 0, 4, st5},
        {"one_digit_dot_s", u"9m.7s", 0, 5, st5},
        {"minutes_alone", u"5 min", 0, kAucune},
        {"minute_60", u"60 min 30 s", 0, kAucune},
        {"one_digit_spaced_s", u"9m.5 s", 0, kAucune},
        {"one_digit_glued_space_s", u"9m1 s", 0, kAucune},
        {"spaced_m_dot_glued", u"9 m.12s", 0, kAucune},
        // Hundredths and a marker.
        {"hundredths", u"10:15:30,25 pm", 0, 14, stAucun},
        {"hundredths_glued", u"9:15:30,25am", 0, 12, stAucun},
        {"hundredths_dotted", u"10:15:30,25 a.m.", 0, 16, stAucun},
        {"no_hundredths", u"10:15:30 pm", 0, kAucune},
        {"one_hundredth", u"10:15:30,2 pm", 0, kAucune},
        // Upper-case words are not words.
        {"MIN", u"5 MIN 30 S", 0, kAucune},
        {"refused_by_ajouteforme", u"9 h 30", 0, 6, st3, false, std::nullopt, false},
        {"in_text", u"\u00E0 9h30.", 2, 4, st3},
    };
    // Rows with a length in this table name their sub-type themselves, since one scanner yields 3,
    // 4, 5 and -1 here.
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanHeure, kCategFSHeure, 3);
}

// A minutes-and-seconds time written with the bare "m" must end with a seconds
// word; refused, it gives nothing rather than a shorter piece.
TEST(ScanHeure, CheckOfMinutesAndSeconds)
{
    // The refusal concerns the bare m: "5 m 30" gives nothing, while "5 mn 30" gives 7 and "5 min
    // 30" gives 8 without any seconds word. In "9m12 s" the space keeps the s from completing the
    // glued shape, so what is matched still ends in digits and is refused.
    Cas const cas[] = {
        {"glued", u"5m30", 0, kAucune},
        {"spaced", u"5 m 30", 0, kAucune},
        {"spaced_dot", u"5 m. 30", 0, kAucune},
        {"glued_dot", u"9m.12", 0, kAucune},
        {"glued_two", u"9m12", 0, kAucune},
        {"seconds_word_spaced", u"9m12 s", 0, kAucune},
        {"with_s", u"5m30s", 0, 5},
        {"spaced_with_s", u"5 m 30 s", 0, 8},
        {"mn", u"5 mn 30", 0, 7},
        {"min", u"5 min 30", 0, 8},
        {"in_text", u"en 5m30 ce matin", 3, kAucune},
    };
    // The rows leave the sub-type out, and the 5 passed here is the number TableOfTimes gives as
    // st5 for the same shapes, 5m30s among them.
    for (Cas const &c : cas)
        Verifie(c, &DetecteurEssai::ScanHeure, kCategFSHeure, 5);
}

} // namespace
