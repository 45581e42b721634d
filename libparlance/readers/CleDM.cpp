/*
 * Builds, compares and stores the key by which similar detections are grouped. The bits of type
 * decide which fields Finalise fills and which operator< compares, so type must be set first,
 * either by RemplisToi from a filter or by MetsAJourSelonErreur over a run of errors. The key owns
 * its three texts and its word: copies duplicate them and Libere frees them.
 */
#include "libparlance/types/CleDM.h"

#include <cstring>
#include <memory>
#include <string>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/models/MotPourPrismeMots.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/engine/CurseurBorne.h"

namespace {

// Null stays null, so an absent text remains distinct from an empty one. The copy comes from
// new[], to match the delete[] in Libere.
char *Duplique(char const *texte)
{
    if (texte == nullptr)
        return nullptr;
    std::size_t const n = std::strlen(texte);
    char *copie = new char[n + 1];
    std::memcpy(copie, texte, n + 1);
    return copie;
}

// Never answers null: a missing conversion is stored as "", which CompareTextes sorts after an
// absent text.
char *DupliqueUTF8(UniChaine const &texte)
{
    std::unique_ptr<char[]> utf8 = texte.DonneUTF8();
    return Duplique(utf8 ? utf8.get() : "");
}

// C string order on unsigned bytes; a missing text sorts first.
int CompareTextes(char const *a, char const *b)
{
    // Two nulls give 0 - 0 = 0; with only a missing, 0 - 1 = -1.
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    return std::strcmp(a, b) < 0 ? -1 : (std::strcmp(a, b) > 0 ? 1 : 0);
}

// The presence byte keeps null and "" apart in the stream: null writes 0 alone, "" writes 1 and
// then an empty string.
void EcrisTexte(nbk::FluxSortie &flux, char const *texte)
{
    nbk::Serialiseur<unsigned char>::Ecris(flux, texte != nullptr ? 1 : 0);
    if (texte != nullptr)
        nbk::Serialiseur<std::string>::Ecris(flux, std::string(texte));
}

// Reads a presence byte and the text behind it; null when absent.
std::unique_ptr<char[]> LisTexte(nbk::FluxEntree &flux)
{
    unsigned char present = 0;
    nbk::Serialiseur<unsigned char>::Lis(flux, &present);
    if (present == 0)
        return nullptr;
    std::string texte;
    nbk::Serialiseur<std::string>::Lis(flux, &texte);
    auto copie = std::make_unique<char[]>(texte.size() + 1);
    std::memcpy(copie.get(), texte.c_str(), texte.size() + 1);
    return copie;
}

UniChaine const &ChaineVide()
{
    static UniChaine const vide;
    return vide;
}

} // namespace

CleDM::FournisseurDInfoDetection::~FournisseurDInfoDetection() = default;

UniChaine CleDM::FournisseurDInfoDetection::DonneTitre() const
{
    return UniChaine();
}

CleDM::CleDM() : langue(static_cast<eLangue>(0)) {}

CleDM::CleDM(CleDM const &autre) : langue(static_cast<eLangue>(0))
{
    CopieDe(autre);
}

CleDM &CleDM::operator=(CleDM const &autre)
{
    if (this != &autre) {
        CleDM copie(autre);
        // CopieDe overwrites the pointers without freeing them, so Libere must run first.
        Libere();
        CopieDe(copie);
    }
    return *this;
}

CleDM::~CleDM()
{
    Libere();
}

void CleDM::Libere()
{
    delete[] graphieOrig;
    delete[] graphieCorr;
    delete[] titre;
    delete mot;
    // Nulling the pointers lets the destructor or a second call run after this without a double
    // delete.
    graphieOrig = graphieCorr = titre = nullptr;
    mot = nullptr;
}

void CleDM::CopieDe(CleDM const &autre)
{
    langue = autre.langue;
    type = autre.type;
    numerosErreurs = autre.numerosErreurs;
    graphieOrig = Duplique(autre.graphieOrig);
    graphieCorr = Duplique(autre.graphieCorr);
    intron = autre.intron;
    mot = autre.mot != nullptr ? autre.mot->Clone() : nullptr;
    titre = Duplique(autre.titre);
    rang = autre.rang;
}

// Orders by language, then type, then the fields that type selects. Past the type test both keys
// have the same bits, so testing one side is enough. rang takes no part: keys that differ only by
// it are equivalent.
bool CleDM::operator<(CleDM const &autre) const
{
    if (langue != autre.langue)
        return static_cast<int32_t>(langue) < static_cast<int32_t>(autre.langue);
    if (type != autre.type)
        return type < autre.type;
    if ((type & kTypeMot) != 0) {
        // A missing word sorts before a present one. Finalise removes kTypeMot when it obtains no
        // word, so a finalised key with this bit has one.
        if (mot == nullptr || autre.mot == nullptr)
            return mot == nullptr && autre.mot != nullptr;
        if (mot->ComparePourDetectionMultiple(*autre.mot))
            return true;
        // Asked in both directions because the comparison only says "less"; when neither word is
        // less, the following fields decide.
        if (autre.mot->ComparePourDetectionMultiple(*mot))
            return false;
    }
    if ((type & kTypeIntron) != 0 && intron != autre.intron)
        return intron < autre.intron;
    if ((type & kTypeGraphieOrig) != 0) {
        int const c = CompareTextes(graphieOrig, autre.graphieOrig);
        if (c != 0)
            return c < 0;
    }
    if ((type & kTypeGraphieCorr) != 0) {
        int const c = CompareTextes(graphieCorr, autre.graphieCorr);
        if (c != 0)
            return c < 0;
    }
    // Compared whatever the type, since a title may come from the errors as well as from the
    // provider.
    int const c = CompareTextes(titre, autre.titre);
    if (c != 0)
        return c < 0;
    if ((type & kTypeNumerosErreurs) == 0)
        return false;
    return numerosErreurs < autre.numerosErreurs;
}

// The order of the writes is the format that Lis reads back; a change to it calls for a new
// kVersion. rang is not written, so a key read back has the rang of a new key.
uint64_t CleDM::Ecris(nbk::FluxSortie &flux, ControleurMotsPrisme *ctrl) const
{
    uint64_t const debut = nbk::Serialiseur<int>::Ecris(flux, kVersion);
    nbk::Serialiseur<int>::Ecris(flux, static_cast<int32_t>(langue));
    nbk::Serialiseur<unsigned int>::Ecris(flux, type);
    nbk::Serialiseur<uint64_t>::Ecris(flux, numerosErreurs.size());
    for (uint32_t n : numerosErreurs)
        nbk::Serialiseur<unsigned int>::Ecris(flux, n);
    EcrisTexte(flux, graphieOrig);
    EcrisTexte(flux, graphieCorr);
    nbk::Serialiseur<unsigned short>::Ecris(flux, intron);
    nbk::Serialiseur<unsigned char>::Ecris(flux, mot != nullptr ? 1 : 0);
    if (mot != nullptr)
        mot->Ecris(flux, ctrl);
    EcrisTexte(flux, titre);
    return debut;
}

void CleDM::Lis(nbk::FluxEntree &flux, InterfaceRovavo *rovavo, ControleurMotsPrisme *ctrl)
{
    int version = 0;
    nbk::Serialiseur<int>::Lis(flux, &version);
    if (version != kVersion)
        throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"CleDM : version inconnue"));
    // Everything is read into a fresh key first, so that a damaged record leaves
    // this key as it was built.
    CleDM lue;
    int32_t l = 0;
    nbk::Serialiseur<int>::Lis(flux, &l);
    lue.langue = static_cast<eLangue>(l);
    nbk::Serialiseur<unsigned int>::Lis(flux, &lue.type);
    uint64_t n = 0;
    nbk::Serialiseur<uint64_t>::Lis(flux, &n);
    // The count comes from the stream, so it is checked, at 4 bytes a number, before the loop
    // depends on it.
    CurseurBorne::VerifieCompte(flux, n, 4);
    for (uint64_t i = 0; i < n; ++i) {
        uint32_t numero = 0;
        nbk::Serialiseur<unsigned int>::Lis(flux, &numero);
        lue.numerosErreurs.insert(numero);
    }
    // Ownership passes to lue at once, so its destructor frees the text if a later read throws.
    lue.graphieOrig = LisTexte(flux).release();
    lue.graphieCorr = LisTexte(flux).release();
    nbk::Serialiseur<char16_t>::Lis(flux, &lue.intron);
    unsigned char aMot = 0;
    nbk::Serialiseur<unsigned char>::Lis(flux, &aMot);
    if (aMot != 0) {
        lue.mot = MotPourPrismeMots::Deserialise(flux, rovavo, ctrl);
        if (lue.mot == nullptr)
            throw nbk::exceptions::ErreurDeserialisation(UniChaine(u"CleDM : mot illisible"));
    }
    lue.titre = LisTexte(flux).release();

    // Without a rovavo no language counts as active, and the key ends up invalid.
    bool const active = rovavo != nullptr && rovavo->DonnePrefs().LangueEstActive(lue.langue);
    if (!active) {
        // The record is consumed whole, but a key of an inactive language is invalid.
        *this = CleDM();
        return;
    }
    *this = lue;
}

bool CleDM::EstValide() const
{
    if (static_cast<int32_t>(langue) == 0)
        return false;
    if ((type & kTypeMot) != 0)
        return mot != nullptr && !mot->EstInvalide();
    return true;
}

// Called for each error of a group, with premier set for the first. Bits and numbers accumulate,
// so the run should start from a fresh key. One error of type 0 cancels the grouping, and later
// ones cannot restore it.
void CleDM::MetsAJourSelonErreur(ErrInfo const *erreur, bool premier)
{
    uint32_t const t = static_cast<uint32_t>(erreur->TypeCorrectionMultiple());
    if (t == 0) {
        type = 0;
        return;
    }
    if (!premier && type == 0)
        return;
    type |= t;
    numerosErreurs.insert(erreur->NumeroErreur());
    bool const titree = erreur->CorrectionMultipleAvecTitre();
    if (premier && titree) {
        rang = erreur->RangCorrectionMultiple();
        delete[] titre;
        titre = DupliqueUTF8(erreur->TitreCorrectionMultiple());
        return;
    }
    if (titre == nullptr && !titree)
        return;
    // The title survives only if the key rests on error numbers alone and the titles agree. After
    // "A", another "A" keeps title and rang; a "B" drops the title and resets rang to 0, and a
    // later "A" does not bring it back.
    if (titre != nullptr && titree && type == kTypeNumerosErreurs) {
        std::unique_ptr<char[]> const autre = erreur->TitreCorrectionMultiple().DonneUTF8();
        if (std::strcmp(titre, autre ? autre.get() : "") == 0)
            return;
    }
    rang = 0;
    delete[] titre;
    titre = nullptr;
}

void CleDM::MetsNumerosErreurs(nbk::ListeC<ErrInfo const *> const &erreurs)
{
    numerosErreurs.clear();
    for (ErrInfo const *erreur : erreurs)
        numerosErreurs.insert(erreur->NumeroErreur());
}

// Maps both sides of a pair to the opening sign, so that "(" and ")" give the same key, and dashes
// to U+2014. 0 means the character cannot serve as an intron.
char16_t CleDM::IntronPour(char16_t c)
{
    switch (c) {
    case u'"':
    case u'\'':
        return c;
    case u'(':
    case u')':
        return u'(';
    case u'<':
    case u'>':
        return u'<';
    case u'[':
    case u']':
        return u'[';
    case u'{':
    case u'}':
        return u'{';
    case u'\u00AB':
    case u'\u00BB':
        return u'\u00AB';
    case u'\u2018':
    case u'\u2019':
        return u'\u2018';
    case u'\u201C':
    case u'\u201D':
        return u'\u201C';
    case u'\u2039':
    case u'\u203A':
        return u'\u2039';
    default:
        return c != 0 && UniCaractere::EstTiretOuTDU(c) ? u'\u2014' : 0;
    }
}

void CleDM::Finalise(FournisseurDInfoDetection const &fournisseur)
{
    langue = fournisseur.DonneLangue();
    if ((type & kTypeMot) != 0) {
        delete mot;
        mot = nullptr;
        InfoMot const *info = fournisseur.DonneInfoMot();
        if (info != nullptr && !info->EstExcluDuPrismeMots())
            mot = info->CreeMotPourPrismeMots(false);
        // Falls back on the lower-cased original spelling. This must precede the texts below,
        // which read the bits added here.
        if (mot == nullptr)
            type = (type & ~kTypeMot) | kTypeMinuscules | kTypeGraphieOrig;
    }
    auto texte = [this](UniChaine t) {
        if ((type & kTypeMinuscules) != 0)
            t.Minusculise();
        return DupliqueUTF8(t);
    };
    if ((type & kTypeGraphieOrig) != 0) {
        delete[] graphieOrig;
        graphieOrig = texte(fournisseur.DonneGraphieOrig());
    }
    if ((type & kTypeGraphieCorr) != 0) {
        delete[] graphieCorr;
        graphieCorr = texte(fournisseur.DonneGraphieCorr());
    }
    if ((type & kTypeTitreFournisseur) != 0) {
        delete[] titre;
        titre = texte(fournisseur.DonneTitre());
    }
    // Cleared first so that a repeated call keeps no old value. With the bit set, an original text
    // "(a" gives "(", while "a" or an empty text gives 0 and cancels the type.
    intron = 0;
    if ((type & kTypeIntron) != 0) {
        UniChaine const orig = fournisseur.DonneGraphieOrig();
        intron = IntronPour(orig.EstVide() ? char16_t(0) : orig[0]);
        if (intron == 0)
            type = 0;
    }
}

void CleDM::RemplisToi(Filtre const *filtre, FournisseurDInfoDetection const &fournisseur)
{
    // A null filter gives type 0; Finalise then sets only the language and a zero intron.
    type = filtre != nullptr ? filtre->TypeCorrMultiple(fournisseur.DonneLangue()) : 0;
    Finalise(fournisseur);
}

UniChaine const &CleDM::DonneTraceLangue() const
{
    return ChaineVide();
}

UniChaine CleDM::DonneTraceType(uint32_t)
{
    return UniChaine();
}

UniChaine CleDM::DonneTraceType() const
{
    return UniChaine();
}

UniChaine CleDM::DonneTraceAutresProprietes() const
{
    return UniChaine();
}
