// The standard detector on dates, times, telephone numbers and numbers: the
// longest form of the block wins, then the number step records fractions,
// intervals and large numbers that the two checks accept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/common/tests/formes/FormesTrouvees.h"

namespace {

using nbk::ChaineN;

using formestrouvees::Detecte;
using formestrouvees::Trouvee;

TEST(DetecteurStandardNumerique, FormsOfSentences)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<Trouvee> formes;
    };
    Cas const cas[] = {
        {"date_and_time", u"Rendez-vous le 12/05/2024 \u00E0 9 h 30 pr\u00E9cises.",
         {{u"12/05/2024", kCategFSDate}, {u"9 h 30", kCategFSHeure}}},
        {"telephones", u"Appelez le 01 23 45 67 89 ou le (212) 555-1234.",
         {{u"01 23 45 67 89", kCategFSTelephone}, {u"(212) 555-1234", kCategFSTelephone}}},
        {"spelled", u"Call 1-800-GO-2-SAVE or 555-HELP now.",
         {{u"1-800-GO-2-SAVE", kCategFSTelephone}, {u"555-HELP", kCategFSTelephone}}},
        {"time_then_date", u"Il est 12:05:20 ; le 12:05:2020 aussi.",
         {{u"12:05:20", kCategFSHeure}, {u"12:05:2020", kCategFSDate}}},
        {"longest_of_the_block", u"au 01.02.03.04 et le 31/12/2020/14:30, \u00E0 10:15:30,25 pm",
         {{u"01.02.03.04", kCategFSTelephone}, {u"31/12/2020/14:30", kCategFSDate}, {u"10:15:30,25 pm", kCategFSHeure}}},
        {"numbers", u"Entre 1990-2000, 3/4 de 1 234 567 euros et 12,345,678 dollars.",
         {{u"1990-2000", kCategFSIntervalle},
          {u"3/4", kCategFSFraction},
          {u"1 234 567", kCategFSNombreArabeCardinal},
          {u"12,345,678", kCategFSNombreArabeCardinal}}},
        {"grouped_interval", u"De 1 000-2 000 places ou 1,000\u20132,000 seats.",
         {{u"1 000-2 000", kCategFSIntervalle}, {u"1,000\u20132,000", kCategFSIntervalle}}},
        {"refused_fractions", u"Soit 1.5/6, 4/3, 12/5 ou 2000-1990.", {}},
        {"plain_numbers", u"En 2020, 3,14 et 42 ; page 1 2345.", {}},
        // Inside a run of digits and separators no number starts: "12 345" follows "2020 ".
        {"inside_a_run", u"En 2020 12 345 ; mais 3 ans, 12 345 euros.", {{u"12 345", kCategFSNombreArabeCardinal}}},
        {"decimal_after_group", u"Il y a 12 345,67 euros.", {{u"12 345", kCategFSNombreArabeCardinal}}},
        {"number_at_end", u"Total : 1'234'567.", {{u"1'234'567", kCategFSNombreArabeCardinal}}},
        // A day and a month without a year: a zero-led group is no fraction.
        {"day_and_month", u"Le 05/12 et le 31/01, mais 3/4 et 10/12.",
         {{u"05/12", kCategFSDate},
          {u"31/01", kCategFSDate},
          {u"3/4", kCategFSFraction},
          {u"10/12", kCategFSFraction}}},
        {"not_a_day_and_month", u"Soit 05/13, 00/05 ou 05/123.",
         {{u"05/13", kCategFSFraction}, {u"00/05", kCategFSFraction}, {u"05/123", kCategFSFraction}}},
        // The time wins over an interval whose second number starts it.
        {"interval_of_hours", u"Ouvert 10-12 h et 14-18 h 30, en 1990-2000.",
         {{u"12 h", kCategFSHeure}, {u"18 h 30", kCategFSHeure}, {u"1990-2000", kCategFSIntervalle}}},
        {"with_other_forms", u"\u00C9crivez \u00E0 a@b.fr le 1/2/2020 ou 9:30.",
         {{u"a@b.fr", kCategFSCourriel}, {u"1/2/2020", kCategFSDate}, {u"9:30", kCategFSHeure}}},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(Detecte(c.texte), c.formes) << c.nom;
}

// A grouped number is read over a bounded length: past it, no number is
// recorded, not even its tail from an inner boundary, and the walk reads each
// boundary a bounded amount.
TEST(DetecteurStandardNumerique, NumbersAreReadOverABoundedLength)
{
    std::u16string longue = u"1";
    while (longue.size() <= DetecteurFormesSpecialesStandard::kLongueurMaxNombre)
        longue += u" 234";
    EXPECT_TRUE(Detecte(longue).empty());
    std::u16string juste = u"1";
    while (juste.size() + 4 <= DetecteurFormesSpecialesStandard::kLongueurMaxNombre)
        juste += u" 234";
    EXPECT_EQ(Detecte(juste), (std::vector<Trouvee>{{juste, kCategFSNombreArabeCardinal}}));
}

} // namespace
