// English syllabation: the syllable and stress marks are already in the
// transcriptions; counts and audio names are read from them.

#include <algorithm>
#include <string>

#include "libparlance/phonetics/ConversionPhonetique.h"
#include "libparlance/phonetics/Syllabation.h"

namespace dicophono {

namespace syllabation_en {

// Reads the stress marks, dots and underscores written in an English transcription and derives
// from them the syllable count and the grouped string that names its audio file. Nothing is
// expanded or cut: a transcription is its own single variant, so the methods returning variants
// hand it back as it came. NbSyllabes and ConvertirPhonetiqueVersURL each scan the text
// independently, with different rules for the underscore. The only state is the character table
// filled by the constructor and not changed afterwards.
constexpr char16_t kAccentPrimaire = u'\u02C8';
constexpr char16_t kAccentSecondaire = u'\u02CC';

bool EstAccent(char16_t c)
{
    return c == kAccentPrimaire || c == kAccentSecondaire;
}

} // namespace syllabation_en

SyllabationEN::SyllabationEN()
    : tableFichier{
          {u'\u026C', u'L'}, {u'\u03B8', u'q'}, {u'\u00F0', u'c'}, {u'\u00E1', u'M'}, {u'\u00C2', u'E'},
          {u'\u00E3', u'P'}, {u'\u0251', u'3'}, {u'\u0252', u'4'}, {u'\u00E6', u'5'}, {u'\u00E8', u'6'},
          {u'\u00EA', u'7'}, {u'\u00CA', u'8'}, {u'\u0119', u'9'}, {u'\u025B', u'X'}, {u'\u0259', u'Q'},
          {u'\u00EE', u'C'}, {u'\u012B', u'@'}, {u'\u026A', u'W'}, {u'\u0268', u'Y'}, {u'\u00F3', u'J'},
          {u'\u00F4', u'V'}, {u'\u00D4', u'+'}, {u'\u00F5', u'K'}, {u'\u00FB', u'R'}, {u'\u00DB', u'F'},
          {u'\u028C', u'B'}, {u'\u00FF', u'H'}, {u'\u028A', u'N'}, {u'(', u'_'},     {u')', u'_'},
      }
{
    // The table is declared as sorted by its first member; the list above is in no such order, so
    // a new pair can be added anywhere before this sort.
    std::sort(tableFichier.begin(), tableFichier.end());
}

SyllabationEN::~SyllabationEN() = default;

nbk::ListeT<unsigned> SyllabationEN::NbSyllabes(nbk::ChaineN const &phonetique) const
{
    nbk::ListeT<unsigned> comptes;
    std::u16string_view const t = phonetique.Prete();
    if (t.empty())
        return comptes;
    unsigned marques = 0;
    // The scan starts at 1 because a mark in first position opens the first syllable instead of
    // ending one: ˈa.b has one counted mark, the dot, and gives 2.
    for (std::size_t i = 1; i < t.size(); ++i) {
        char16_t const c = t[i];
        // An underscore directly before a stress mark is skipped because the stress mark itself is
        // counted: a_ˈb gives 2, not 3. An underscore at the very end has no syllable after it and
        // is not counted.
        if (c == u'.' || syllabation_en::EstAccent(c) ||
            (c == u'_' && i + 1 < t.size() && !syllabation_en::EstAccent(t[i + 1])))
            ++marques;
    }
    comptes.Ajoute(marques + 1);
    return comptes;
}

void SyllabationEN::PhonetiqueSyllabeeAvecSep(nbk::ChaineN const &phonetique, nbk::ListeT<nbk::ChaineN> &sortie) const
{
    sortie.Ajoute(phonetique);
}

void SyllabationEN::PhonetiqueSyllabee(nbk::ChaineN const &phonetique, nbk::ListeT<nbk::ChaineN> &sortie) const
{
    PhonetiqueSyllabeeAvecSep(phonetique, sortie);
}

void SyllabationEN::DonneInfosSyllabations(nbk::ChaineN const &phonetique, nbk::ListeT<InfoSyllabation> &infos) const
{
    // An empty text still gets an entry, with count 0. Entries are appended here, whereas the
    // French method of the same name replaces the list.
    if (phonetique.EstVide()) {
        infos.Ajoute(InfoSyllabation(nbk::ChaineN(), 0));
        return;
    }
    nbk::ListeT<unsigned> const comptes = NbSyllabes(phonetique);
    infos.Ajoute(InfoSyllabation(ConvertisPhonetiqueSelonOptions(phonetique, kOptionConversionAucune, nullptr),
                                 comptes.EstVide() ? 0 : comptes[0]));
}

nbk::ChaineN SyllabationEN::ConvertirPhonetiqueVersURL(nbk::ChaineN const &phonetique,
                                                       nbk::ListeT<InfoSyllabation> *infos) const
{
    if (infos)
        DonneInfosSyllabations(phonetique, *infos);
    std::u16string_view const t = phonetique.Prete();
    if (t.empty())
        return nbk::ChaineN(u"0)");
    std::u16string resultat;
    resultat.reserve(t.size() + 8);
    // True while the next group still lacks its opening parenthesis, which is written only when
    // the next character is read.
    bool ouverte = true;
    bool primaire = false;
    bool secondaire = false;
    // Closes a group with the flags of that group, so it must run before they are changed for the
    // next one: aˈb gives (a0)(b1), and ˈa.b gives (a1)(b0).
    auto ferme = [&] { resultat += primaire ? u"1)" : secondaire ? u"2)" : u"0)"; };
    for (std::size_t i = 0; i < t.size(); ++i) {
        char16_t const a = t[i];
        if (ouverte)
            resultat += u'(';
        if (a == u'.') {
            ferme();
            ouverte = true;
            primaire = secondaire = false;
        } else if (a == syllabation_en::kAccentPrimaire || a == syllabation_en::kAccentSecondaire) {
            bool const estPrimaire = a == syllabation_en::kAccentPrimaire;
            // A stress mark in first position has no group before it to close; the parenthesis
            // just written already belongs to the stressed group.
            if (i > 0) {
                ferme();
                ouverte = true;
            } else {
                ouverte = false;
            }
            primaire = estPrimaire;
            secondaire = !estPrimaire;
        } else {
            // An underscore stays inside its group, so a_b gives the single group (a-b0) although
            // NbSyllabes counts 2.
            resultat += a == u'_' ? u'-' : a;
            ouverte = false;
        }
    }
    ferme();
    return nbk::ChaineN(resultat);
}

nbk::ChaineN SyllabationEN::DonneNomFichierAvecPronom(nbk::ChaineN const &, typInfoPronomConjug const &, bool) const
{
    return nbk::ChaineN();
}

nbk::ListeT<nbk::ChaineN> SyllabationEN::ExplosePhonetique(nbk::ChaineN const &phonetique, bool) const
{
    nbk::ListeT<nbk::ChaineN> variantes;
    variantes.Ajoute(phonetique);
    return variantes;
}

} // namespace dicophono
