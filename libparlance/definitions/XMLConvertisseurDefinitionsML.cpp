/*
 * Supplies the self-contained parts of the definitions converter (titles of expression sections, a
 * duplicate test, a coordinate reader) and the construction and moving of the phonetic converter.
 * The title, duplicate and coordinate functions are static and work only on their arguments. The
 * protected accessors reach the word and the lexical interfaces through the article side of the
 * same object, so their answer depends on the concrete class. The phonetic converter borrows its
 * generator, word, index and utility, but owns its auxiliary object, and its move constructor
 * leaves the transfer to the move assignment.
 */
#include "libparlance/definitions/XMLConvertisseurDefinitionsML.h"

#include "libparlance/articles/XMLConvertisseurOuvrageML.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/VocabulaireDefinitions.h"

void XMLConvertisseurDefinitionsML::RempliInfoSections(int type, eLangue langue, InfoSection &info)
{
    struct Titres {
        char16_t const *singulier;
        char16_t const *pluriel;
        char16_t const *cle;
    };
    // By kind 1 to 4; a null entry: the language does not name that kind.
    static constexpr Titres kAnglais[4] = {{u"Idiom", u"Idioms", u"idiom"},
                                           {u"Phrasal verb", u"Phrasal verbs", u"phr_verb"},
                                           {u"Proverb", u"Proverbs", u"proverb"},
                                           {u"Other", u"Others", u"other"}};
    // Rows must stay in the same kind order as the English table, because one index serves both.
    // The empty row keeps proverbs at kind 3.
    static constexpr Titres kFrancais[4] = {{u"Locution", u"Locutions", u"loc"},
                                            {nullptr, nullptr, nullptr},
                                            {u"Proverbe", u"Proverbes", u"prov"},
                                            {u"Autre", u"Autres", u"autre"}};
    // Recorded before the range test, so a caller can still read the kind when no title is filled
    // in.
    info.type = type;
    if (type < 1 || type > 4)
        return;
    bool const anglais = langue == eLangue::Anglais;
    // The range test above makes this index valid: kind 3 reads row 2, "Proverb" or "Proverbe".
    // Any language other than English takes the French table.
    Titres const &t = (anglais ? kAnglais : kFrancais)[type - 1];
    if (!t.singulier)
        return;
    // The suffix follows the same language choice as the table. English kind 1 gives "Idioms" and
    // "Idioms with {1}".
    UniChaine const &suffixe = anglais ? xmldef::kSuffixeSectionEN : xmldef::kSuffixeSectionFR;
    info.titreSingulier = UniChaine(t.singulier);
    info.titrePluriel = UniChaine(t.pluriel);
    info.cle = UniChaine(t.cle);
    info.titreSingulierAvec = info.titreSingulier + suffixe;
    info.titrePlurielAvec = info.titrePluriel + suffixe;
}

bool XMLConvertisseurDefinitionsML::SontFormulationsDoublons(UniChaine const &a, UniChaine const &b)
{
    UniChaine const vide;
    // Only the tags go; the preposition between them stays and is compared. "parler
    // <prep>de</prep>" and "Parler de" are therefore duplicates, while "parler" alone is not.
    UniChaine aNette = a.Remplace(xmldef::kDebutPrep, vide).Remplace(xmldef::kFinPrep, vide);
    UniChaine bNette = b.Remplace(xmldef::kDebutPrep, vide).Remplace(xmldef::kFinPrep, vide);
    return aNette.Egal(bNette, UniChaine::kMalgrayCasse);
}

namespace {

void SauteBlancs(std::u16string const &t, std::size_t &i)
{
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\u00A0' || t[i] == u'\t'))
        ++i;
}

// Digits with an optional decimal part; false when there is no digit.
bool LisNombre(std::u16string const &t, std::size_t &i, double *valeur)
{
    // Kept to tell "no digit" from the value 0. On failure i has not moved; a text starting with
    // "." fails here, as a digit must come before the point.
    std::size_t const debut = i;
    // Accumulated as a double, so a long run of digits cannot overflow an integer.
    double v = 0;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        v = v * 10 + (t[i++] - u'0');
    if (i == debut)
        return false;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        // Weight of the next decimal, divided by ten each time: "24.44" gives 24 + 4 * 0.1 + 4 *
        // 0.01. A point with no digit after it is consumed and adds nothing.
        double poids = 0.1;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
            v += (t[i++] - u'0') * poids;
            poids /= 10;
        }
    }
    *valeur = v;
    return true;
}

} // namespace

// Sums the parts in degrees and applies the sign of the direction last. For 52° 44' 24.44" N the
// total is 52 + 44/60 + 24.44/3600, about 52.7401; with S it is the same number, negative.
bool XMLConvertisseurDefinitionsML::LisCoordonnee(UniChaine const &texte, double *valeur)
{
    std::u16string const &t = texte.Texte();
    std::size_t i = 0;
    // Degrees, then minutes, then seconds: each a number followed by its sign.
    static constexpr char16_t kSignes[3][2] = {{u'\u00B0', u'\u00B0'}, {u'\'', u'\u2032'}, {u'"', u'\u2033'}};
    static constexpr double kDiviseurs[3] = {1, 60, 3600};
    double total = 0;
    for (int partie = 0; partie < 3; ++partie) {
        SauteBlancs(t, i);
        // Start of this part's number, to return to if its sign does not follow.
        std::size_t const avant = i;
        double v = 0;
        if (!LisNombre(t, i, &v)) {
            // Degrees are mandatory. For minutes or seconds, a missing number just ends the parts
            // and leaves the direction letter to be read.
            if (partie == 0)
                return false;
            break;
        }
        // Each part accepts two spellings of its sign, such as the plain apostrophe or the prime
        // for minutes. The degree sign is listed twice so that the same test serves all three.
        if (i >= t.size() || (t[i] != kSignes[partie][0] && t[i] != kSignes[partie][1])) {
            if (partie == 0)
                return false;
            // The number goes back unread. The direction test below then meets its first digit and
            // rejects the text, so a stray number is never silently dropped.
            i = avant;
            break;
        }
        ++i;
        total += v / kDiviseurs[partie];
    }
    SauteBlancs(t, i);
    if (i >= t.size())
        return false;
    double signe = 0;
    switch (t[i]) {
    case u'E':
    case u'N':
        signe = 1;
        break;
    // O is west, as in French "ouest". Lower-case letters and W fall to the default and are
    // refused.
    case u'O':
    case u'S':
        signe = -1;
        break;
    default:
        return false;
    }
    ++i;
    SauteBlancs(t, i);
    // Only blanks may follow the letter; even a final period makes the reading fail. The result is
    // written after this last test, which keeps the caller's value intact on failure.
    if (i != t.size())
        return false;
    *valeur = signe * total;
    return true;
}

XMLConvertisseurDefinitionsML::~XMLConvertisseurDefinitionsML() = default;

// Casts across to the article converter that the concrete object also derives from. The result is
// null when it has no such part, and also while this base class is being constructed or destroyed,
// since the derived part does not exist then.
MotResultatImpl *XMLConvertisseurDefinitionsML::_MotResultat() const
{
    auto const *ouvrage = dynamic_cast<XMLConvertisseurOuvrageML const *>(this);
    return ouvrage ? ouvrage->PreteMotResultat() : nullptr;
}

InterfaceRovavoImpl *XMLConvertisseurDefinitionsML::_PreteInterfaceRovavo() const
{
    auto const *ouvrage = dynamic_cast<XMLConvertisseurOuvrageML const *>(this);
    return ouvrage ? ouvrage->PreteInterfaceRovavo() : nullptr;
}

InterfaceRovavoML *XMLConvertisseurDefinitionsML::_PreteInterfaceRovavoML() const
{
    auto const *ouvrage = dynamic_cast<XMLConvertisseurOuvrageML const *>(this);
    return ouvrage ? ouvrage->PreteInterfaceRovavoML() : nullptr;
}

XMLConvertisseurDefinitionsPhonetique::Auxiliaire::~Auxiliaire() = default;

// Only stores what it is given: no table is sized and no record is read. The four raw pointers are
// never deleted by this class and must outlive its use of them.
XMLConvertisseurDefinitionsPhonetique::XMLConvertisseurDefinitionsPhonetique(
    XMLGenerateurDefinitionsImpl *generateur, MotResultatImpl *mot, dicophono::IndexDicoPhonetique const *index,
    dicophono::UtilitairePhonetique *utilitaire, std::unique_ptr<Auxiliaire> auxiliaire)
    : generateur(generateur), mot(mot), index(index), utilitaire(utilitaire), auxiliaire(std::move(auxiliaire))
{
}

// Leaves the auxiliary object null, so PreteAuxiliaire returns null for a converter built this
// way.
XMLConvertisseurDefinitionsPhonetique::XMLConvertisseurDefinitionsPhonetique(
    XMLGenerateurDefinitionsImpl *generateur, MotResultatImpl *mot, dicophono::IndexDicoPhonetique const *index,
    dicophono::UtilitairePhonetique *utilitaire, uint32_t nbMorphos, uint32_t noMot)
    : generateur(generateur), mot(mot), index(index), utilitaire(utilitaire)
{
    InitStructure(nbMorphos);
    ChargePhonetisations(noMot);
}

XMLConvertisseurDefinitionsPhonetique::XMLConvertisseurDefinitionsPhonetique(
    XMLConvertisseurDefinitionsPhonetique &&autre) noexcept
    : generateur(autre.generateur), mot(autre.mot), index(autre.index), utilitaire(autre.utilitaire)
{
    *this = std::move(autre);
}

// Every field is listed by hand, and the move constructor relies on this list too: a new field
// left out here would be lost in both kinds of move.
XMLConvertisseurDefinitionsPhonetique &
XMLConvertisseurDefinitionsPhonetique::operator=(XMLConvertisseurDefinitionsPhonetique &&autre) noexcept
{
    // Without this test, moving an object onto itself could empty its own tables and lists.
    if (this == &autre)
        return *this;
    premieresPositionsPhonemes = std::move(autre.premieresPositionsPhonemes);
    aVariationRegionale = autre.aVariationRegionale;
    phonetisationsParRegion = std::move(autre.phonetisationsParRegion);
    legendesParRegion = std::move(autre.legendesParRegion);
    regionLegende = autre.regionLegende;
    phonetisationsParMorpho = std::move(autre.phonetisationsParMorpho);
    phonetisationMot = std::move(autre.phonetisationMot);
    regionsVariantes = std::move(autre.regionsVariantes);
    // Borrowed pointers are copied, not cleared, so the source still points to the same generator,
    // word, index and utility. Its numbers and flags also keep their values.
    generateur = autre.generateur;
    mot = autre.mot;
    index = autre.index;
    utilitaire = autre.utilitaire;
    auxiliaire = std::move(autre.auxiliaire);
    convertisseur = std::move(autre.convertisseur);
    phonetisations = std::move(autre.phonetisations);
    valeur1 = autre.valeur1;
    valeur2 = autre.valeur2;
    contientMorpho = autre.contientMorpho;
    drapeau2 = autre.drapeau2;
    aPhonetique = autre.aPhonetique;
    nbMorphos = autre.nbMorphos;
    return *this;
}

XMLConvertisseurDefinitionsPhonetique::~XMLConvertisseurDefinitionsPhonetique() = default;
