/*
 * Holds the words, markers and priors the language identifier compares with a text, and builds the
 * one model shared by the whole process. A first request for the model goes through a run-once
 * guard, which reads the model files, then indexes the n-grams, then fills the built-in word sets;
 * a stage that throws does not stop the next. The built-in words go into the sets and into a small
 * hash index at the same time, with bit filters that let a reader reject a token before any
 * look-up. A replacement reader must be installed before the first request to have an effect.
 */
#include "libparlance/text/ConstantesIdentificationLangue.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "libcorekit/foundation/OperationUnique.h"
#include "libcorekit/strings/TagStatique.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/text/IdentificateurLangue.h"
#include "libparlance/text/LecteurModeleLangues.h"

namespace identlangue {

namespace {

// Borrowed literals: constant-initialised, nothing runs at load.
#define N(texte) nbk::ChaineN(texte, TagStatique())

} // namespace

constinit nbk::ChaineN const kNomModeleNgrammes(u"Merlace.01.CM.psi", TagStatique());
constinit nbk::ChaineN const kNomModeleMotsFrequents(u"Merlace.02.CM.psi", TagStatique());

// Computed in double precision, then rounded to float.
float const kPriorAnglaisActif = static_cast<float>(std::log10(0.4));
float const kPriorFrancaisActif = static_cast<float>(std::log10(0.4));
// 1/90, about -1.954 once in log10, against about -0.398 for 0.4. With both active languages at
// 0.4, the 18 others of the 20 share the remaining 0.2. An active language so starts 36 times
// likelier than another.
float const kPriorAutreLangue = static_cast<float>(std::log10(0.011111111111111112));

std::array<nbk::ChaineN, 10> const kIndicesAnglais = {N(u"and"), N(u"the"),  N(u"he"),  N(u"she"),   N(u"it"),
                                                      N(u"you"), N(u"they"), N(u"is"), N(u"hello"), N(u"hi")};
std::array<nbk::ChaineN, 12> const kMoisAnglais = {N(u"January"), N(u"February"), N(u"March"),     N(u"April"),
                                                   N(u"May"),     N(u"June"),     N(u"July"),      N(u"August"),
                                                   N(u"September"), N(u"October"), N(u"November"), N(u"December")};
std::array<nbk::ChaineN, 14> const kIndicesFrancais = {N(u"est"),  N(u"était"), N(u"qui"),  N(u"ces"),  N(u"cette"),
                                                       N(u"ils"),  N(u"suis"),  N(u"aux"),  N(u"fais"), N(u"fait"),
                                                       N(u"avec"), N(u"cet"),   N(u"peut"), N(u"peux")};
std::array<nbk::ChaineN, 12> const kMoisFrancais = {N(u"janvier"), N(u"février"), N(u"mars"),      N(u"avril"),
                                                    N(u"mai"),     N(u"juin"),    N(u"juillet"),   N(u"août"),
                                                    N(u"septembre"), N(u"octobre"), N(u"novembre"), N(u"décembre")};
std::array<nbk::ChaineN, 20> const kMotsOutilsFrancais = {
    N(u"le"), N(u"les"), N(u"une"), N(u"des"), N(u"à"), N(u"il"), N(u"elle"), N(u"elles"), N(u"ne"), N(u"ce"),
    N(u"sa"), N(u"ses"), N(u"pas"), N(u"je"),  N(u"en"), N(u"un"), N(u"au"),   N(u"la"),    N(u"du"), N(u"dans")};
// Each of these is also in kMotsOutilsFrancais, so the index holds it with both bits: 16 | 32 =
// 48.
std::array<nbk::ChaineN, 6> const kMotsCourtsAmbigus = {N(u"un"), N(u"en"), N(u"la"), N(u"il"), N(u"le"), N(u"ne")};

// The constructor of IndexIndices reads this and four of the cue words below; constinit makes them
// ready even if that constructor runs while another file's globals are being initialised.
constinit nbk::ChaineN const kIndiceI(u"I", TagStatique());
constinit nbk::ChaineN const kIndiceOr(u"or", TagStatique());
constinit nbk::ChaineN const kIndiceJ(u"j", TagStatique());
constinit nbk::ChaineN const kIndiceL(u"l", TagStatique());
constinit nbk::ChaineN const kIndicePremier(u"1er", TagStatique());
constinit nbk::ChaineN const kIndiceEt(u"et", TagStatique());
std::array<nbk::ChaineN, 4> const kSuffixesOrdinauxAnglais = {N(u"st"), N(u"nd"), N(u"rd"), N(u"th")};
std::array<nbk::ChaineN, 5> const kSuffixesOrdinauxFrancais = {N(u"e"), N(u"ème"), N(u"er"), N(u"ère"), N(u"re")};
std::array<nbk::ChaineN, 14> const kMotsFrancaisPasAnglais = {
    N(u"les"), N(u"et"),    N(u"IV"),         N(u"de"),  N(u"ben"), N(u"d\u2019"), N(u"du"),
    N(u"de la"), N(u"de l\u2019"), N(u"des"), N(u"le"), N(u"la"),  N(u"l\u2019"), N(u"La")};
std::array<nbk::ChaineN, 7> const kMotsAnglaisConnusEnFrancais = {N(u"have"), N(u"in"),  N(u"Hi"), N(u"hello"),
                                                                  N(u"are"),  N(u"man"), N(u"can")};
std::array<nbk::ChaineN, 1> const kMotsToutesLangues = {N(u"etc")};
std::array<nbk::ChaineN, 16> const kMotsBibliographiques = {
    N(u"et"),  N(u"al"),  N(u"and"), N(u"p"),    N(u"pp"),     N(u"Vol"),  N(u"page"), N(u"op"),
    N(u"cit"), N(u"ib"), N(u"ibid"), N(u"ibidem"), N(u"alii"), N(u"coll"), N(u"collab"), N(u"autres")};
constinit nbk::ChaineN const kAuteursAnglais(u" and ", TagStatique());
std::array<nbk::ChaineN, 3> const kAuteursFrancais = {N(u" et coll."), N(u" et collab."), N(u" et autres")};
constinit nbk::ChaineN const kAuteursEt(u" et ", TagStatique());
// Any text that contains this also contains kAuteursEt, so finding " et " alone does not tell the
// two apart. With no final space or stop, it also matches the start of " et alii".
constinit nbk::ChaineN const kAuteursEtAl(u" et al", TagStatique());
constinit nbk::ChaineN const kCourrielEnvoye(u"Sent:", TagStatique());
std::array<nbk::ChaineN, 2> const kCourrielSalutations = {N(u"Regards"), N(u"Regards,")};
std::array<nbk::ChaineN, 2> const kCourrielBonjour = {N(u"hello"), N(u"hi")};
std::array<nbk::ChaineN, 2> const kDebutsAdresseWeb = {N(u"http"), N(u"www")};
constinit nbk::ChaineN const kPointFinal(u".", TagStatique());
std::array<nbk::ChaineN, 2> const kNomsVerificationCourriel = {N(u"Vigimel!"), N(u"Mailvigil!")};
constinit nbk::ChaineN const kAbreviationNumero(u"no", TagStatique());
constinit nbk::ChaineN const kBarreEntreSegments(u" / ", TagStatique());
constinit nbk::ChaineN const kTrait(u"-", TagStatique());
constinit nbk::ChaineN const kFinPossessif(u"'s", TagStatique());
constinit nbk::ChaineN const kLettreGardee(u"à", TagStatique());
constinit nbk::ChaineN const kPrefixeNon(u"non-", TagStatique());
std::array<nbk::ChaineN, 5> const kMotsCourtsAvantTrait = {N(u"de"), N(u"en"), N(u"il"), N(u"par"), N(u"un")};

ModeleLangues::ModeleLangues() = default;

ModeleLangues::~ModeleLangues() = default;

} // namespace identlangue

namespace {

// The loading's state: the guard, the reader the identifier installs, the model.
struct Chargement {
    nbk::OperationUnique garde;
    // Protects lecteur alone; modele is filled inside garde and needs no lock.
    std::mutex mutexLecteur;
    IdentificateurLangue::LecteurModeles lecteur;
    identlangue::ModeleLangues modele;
};

Chargement &LeChargement()
{
    // Built at the first call, which the language makes thread-safe, so no caller depends on the
    // order in which files initialise their globals.
    static Chargement chargement;
    return chargement;
}

// The macro N takes an argument and expands only before a parenthesis, so the template parameter
// of the same name is left alone.
template <std::size_t N>
void Remplis(identlangue::EnsembleMots &ensemble, std::array<nbk::ChaineN, N> const &mots,
             identlangue::IndexIndices &index, uint8_t bit)
{
    for (nbk::ChaineN const &m : mots) {
        ensemble.Ajoute(m);
        index.Ajoute(m.Prete(), bit);
    }
}

} // namespace

// The index merges bits, so a word of two lists keeps one slot. The 74 entries give 68 distinct
// words, and the table grows from 64 to 128 slots at the 33rd and to 256 at the 65th.
void identlangue::RemplisEnsemblesIntegres(ModeleLangues &modele)
{
    IndexIndices &index = modele.indexIndices;
    Remplis(modele.indicesAnglais, kIndicesAnglais, index, IndexIndices::kIndiceAnglais);
    Remplis(modele.moisAnglais, kMoisAnglais, index, IndexIndices::kMoisAnglais);
    Remplis(modele.indicesFrancais, kIndicesFrancais, index, IndexIndices::kIndiceFrancais);
    Remplis(modele.moisFrancais, kMoisFrancais, index, IndexIndices::kMoisFrancais);
    Remplis(modele.motsOutilsFrancais, kMotsOutilsFrancais, index, IndexIndices::kMotOutilFrancais);
    Remplis(modele.motsCourtsAmbigus, kMotsCourtsAmbigus, index, IndexIndices::kMotCourtAmbigu);
}

identlangue::IndexIndices::IndexIndices()
{
    // The token filter lets the single cue words through as well: a count
    // reads them whether a set holds them or not.
    for (nbk::ChaineN const *cue : {&kIndiceI, &kIndiceJ, &kIndiceL, &kIndiceOr, &kIndiceEt})
        AjouteAuxPaires(cue->Prete());
}

// Records a word in the pair filter only; the slots, premieres and longueurMax are untouched. That
// is why a cue word such as "or" passes PeutEtreJetonGarde while Ensembles gives 0 for it.
void identlangue::IndexIndices::AjouteAuxPaires(std::u16string_view mot)
{
    // "the" sets bit 8 ('h' & 31) in row 20 ('t' & 31) of length 3; "I" has no second unit and
    // sets bit 9 of row 9.
    if (!mot.empty() && mot.size() < kLongueursFiltre)
        paires[mot.size()][mot[0] & 31] |= uint32_t(1) << (mot[mot.size() > 1 ? 1 : 0] & 31);
}

void identlangue::IndexIndices::Ajoute(std::u16string_view mot, uint8_t ensembles)
{
    // A zero would mark the slot as free, and the word would be lost to every probe.
    if (ensembles == 0)
        return;
    // The filters are updated before the slot is filled: should an allocation throw in between,
    // they can only answer true for an absent word, which their readers allow, and not false for a
    // held one.
    longueurMax = std::max(longueurMax, mot.size());
    // Six bits keep the case of a letter apart: "January" sets bit 10 and "janvier" bit 42 of
    // length 7.
    if (!mot.empty() && mot.size() < kLongueursFiltre)
        premieres[mot.size()] |= uint64_t(1) << (mot[0] & 63);
    AjouteAuxPaires(mot);
    // At most half full, so that a probe meets a free slot soon.
    if ((nombre + 1) * 2 > cases.size()) {
        std::vector<Case> anciennes = std::move(cases);
        // Sizes go 64, 128, 256: masque works only with a power of two.
        cases.assign(std::max<std::size_t>(64, anciennes.size() * 2), Case());
        masque = cases.size() - 1;
        nombre = 0;
        // The slot depends on masque, so each word is placed anew. The recursion cannot grow the
        // table again, as the old words fill at most a quarter of it.
        for (Case &c : anciennes)
            if (c.ensembles != 0)
                Ajoute(c.mot, c.ensembles);
    }
    uint32_t const h = Hache(mot);
    // Linear probing that wraps at the end. Nothing is ever removed, so the first free slot proves
    // the word absent; Ensembles relies on the same walk and the same hash.
    for (std::size_t i = h & masque;; i = (i + 1) & masque) {
        Case &c = cases[i];
        if (c.ensembles == 0) {
            c.hache = h;
            c.ensembles = ensembles;
            // An owned copy: the index does not depend on the caller's text staying alive.
            c.mot = std::u16string(mot);
            ++nombre;
            return;
        }
        if (c.hache == h && std::u16string_view(c.mot) == mot) {
            c.ensembles |= ensembles;
            return;
        }
    }
}

// An empty function brings back LisModeles. Once the loading has copied the reader, a new one is
// stored but not used.
void IdentificateurLangue::MetsLecteurModeles(LecteurModeles lecteur)
{
    Chargement &c = LeChargement();
    std::lock_guard<std::mutex> verrou(c.mutexLecteur);
    c.lecteur = std::move(lecteur);
}

void IdentificateurLangue::Initialise()
{
    Chargement &c = LeChargement();
    if (c.garde.EstFaite())
        return;
    c.garde([&c] {
        using namespace identlangue;
        // Each stage catches its own exceptions, so none leaves the guarded operation and a failed
        // reading still lets the built-in sets be filled.
        try {
            LecteurModeles lecteur;
            {
                // Copied under the lock and called outside it: the lock is not held while files
                // are read, and a concurrent MetsLecteurModeles cannot replace the function being
                // run.
                std::lock_guard<std::mutex> verrou(c.mutexLecteur);
                lecteur = c.lecteur;
            }
            UniChemin const dossier = EmplacementFichiers::DonneDossierIdentificationLangueCommun();
            if (lecteur)
                lecteur(dossier, c.modele);
            else
                LisModeles(dossier, c.modele);
        } catch (...) {
            // The model stays as far as it was read; identification runs on.
        }
        try {
            // Must follow the reading, because the index serves only the table of the address and
            // size it was built for.
            IndexeNgrammes(c.modele);
        } catch (...) {
            // Out of memory: the table is bisected whole.
        }
        // Built in, so filled whatever the files held.
        try {
            RemplisEnsemblesIntegres(c.modele);
        } catch (...) {
            // Out of memory: the sets stay as far as they were filled.
        }
    });
}

// Needs no earlier call to Initialise. The reference is to the process-wide object and is returned
// even when the loading failed in part, so a caller may find an empty n-gram table.
identlangue::ModeleLangues const &IdentificateurLangue::DonneModele()
{
    Initialise();
    return LeChargement().modele;
}

#undef N
