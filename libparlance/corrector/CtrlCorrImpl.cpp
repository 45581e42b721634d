#include "libparlance/corrector/CtrlCorrImpl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "libcorekit/strings/ComparaisonMalgray.h"
#include "libparlance/corrector/ConstantesCorrecteur.h"
#include "libparlance/corrector/CtrlCorrImplDonnees.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/text/ParcoursMorceaux.h"

namespace {

// Lets go of the controller's share of every sentence, from the last to the
// first, each with the list already short of it, as emptying the list does.
// The records lie apart and are cold by the end of a run: each release waits
// on its record's shared count unless that is asked for ahead. A shared
// owner made with its record keeps the count just before it; the address is
// only computed, never read through. While both are held, each sentence
// notes what the next one's destruction will read first
// (NoteSuivantePourDestruction), for a host that drops its list in order.
void LacheLesPhrases(nbk::ListeT<std::shared_ptr<PhraseImpl>> &phrases)
{
    constexpr std::size_t kAvance = 32;
    // The ends of the tokens' blocks of the sentences released last (after
    // the current one in the list, nearest first): addresses only, those
    // sentences may be gone.
    std::array<std::uintptr_t, PhraseImpl::kFinsNotees - 1> finsApres{};
    for (std::size_t n = phrases.size(); n > 0; --n) {
        if (n > kAvance) {
            PhraseImpl const *const avant = phrases[n - 1 - kAvance].get();
            if (avant != nullptr) {
                __builtin_prefetch(reinterpret_cast<char const *>(avant) - 8, 1);
                avant->PrechargePourLiberation();
            }
        }
        PhraseImpl const *const phrase = phrases[n - 1].get();
        if (phrase != nullptr && n > 1 && phrases[n - 2] != nullptr)
            phrases[n - 2]->NoteSuivantePourDestruction(*phrase, finsApres);
        for (std::size_t i = finsApres.size() - 1; i > 0; --i)
            finsApres[i] = finsApres[i - 1];
        finsApres[0] = phrase != nullptr ? phrase->FinBlocJetons() : 0;
        phrases.RapetisseListe(n - 1);
    }
}

// What a word must have to equal one of the lists' words under their
// comparisons, found once per set of lists: that, among the list words of its
// length (the comparisons want equal lengths), one has at each position a
// unit the word's unit there equals. The comparisons go unit by unit, so that
// test is needed for equality anyway; it is known exactly, from each list
// word's own comparison, for every ASCII unit (blanks and punctuation too):
// a word of ASCII units that passes it for a list word equals that word, and
// only a word with a unit beyond ASCII is compared in full.
class FiltreMots {
public:
    // Pairs of a list and its comparison; a word is in the filter when it
    // equals a word of one of the lists under that list's comparison.
    template <typename... Listes>
    explicit FiltreMots(Listes const &...listes)
    {
        (Ajoute(listes.first.get(), listes.second), ...);
        Indexe();
    }

    bool Contient(std::u16string_view mot) const
    {
        std::size_t const n = mot.size();
        // A word as short as the lists' words: the masks of its length, one
        // bit per list word, read at each of its units, leave the list words
        // it may equal; with ASCII units only, those it equals.
        if (n < kLongueursIndexees && indexee[n]) {
            Candidats possibles = tousParLongueur[n];
            bool ascii = true;
            for (std::size_t k = 0; k < n && possibles != 0; ++k) {
                unsigned const c = std::min<unsigned>(mot[k], kAutreUnite);
                ascii = ascii && c != kAutreUnite;
                possibles &= candidats[n][k][c];
            }
            if (possibles == 0)
                return false;
            if (ascii)
                return true;
            std::vector<MotListe> const &mots = motsParLongueur[n];
            for (; possibles != 0; possibles &= possibles - 1) {
                MotListe const &m = mots[std::size_t(std::countr_zero(possibles))];
                if (nbk::UniCarPtrEgalOption(mot.data(), 0, n, m.texte.data(), 0, m.texte.size(), m.options))
                    return true;
            }
            return false;
        }
        unsigned const initiale = mot.empty() ? kAutreUnite : std::min<unsigned>(mot[0], kAutreUnite);
        std::size_t const rang = std::min<std::size_t>(mot.size(), kLongueursDistinctes - 1);
        // The union of the first units of the words of that length: a word
        // whose first unit equals none of them is equal to none.
        if (!Tient(initialesParLongueur[rang], initiale))
            return false;
        for (MotListe const &m : motsParLongueur[rang]) {
            if (m.texte.size() != mot.size())
                continue;
            // Whether the units seen all were ASCII: the masks then answer.
            bool ascii = true;
            bool egal = true;
            std::size_t const vus = std::min(mot.size(), kPositions);
            for (std::size_t k = 0; k < vus; ++k) {
                unsigned const c = mot[k];
                if (c >= kAutreUnite) {
                    ascii = false;
                } else if (!Tient(m.unites[k], c)) {
                    egal = false;
                    break;
                }
            }
            if (!egal)
                continue;
            if ((ascii && mot.size() <= kPositions) ||
                nbk::UniCarPtrEgalOption(mot.data(), 0, mot.size(), m.texte.data(), 0, m.texte.size(), m.options))
                return true;
        }
        return false;
    }

private:
    // Bit c for each ASCII unit c, and bit kAutreUnite for any other unit or
    // an empty word.
    using Unites = std::array<uint64_t, 3>;
    static constexpr unsigned kAutreUnite = 128;
    // The positions a list word's masks cover: every unit of the lists' words.
    static constexpr std::size_t kPositions = 8;
    static bool Tient(Unites const &u, unsigned c) { return ((u[c >> 6] >> (c & 63)) & 1) != 0; }

    template <std::size_t N>
    void Ajoute(std::array<nbk::ChaineN, N> const &liste, nbk::ChaineN::Malgray options)
    {
        for (nbk::ChaineN const &m : liste) {
            std::size_t const rang = std::min(m.Longueur(), kLongueursDistinctes - 1);
            MotListe const entree = Entree(m.Prete(), options);
            motsParLongueur[rang].push_back(entree);
            for (std::size_t k = 0; k < entree.unites[0].size(); ++k)
                initialesParLongueur[rang][k] |= entree.unites[0][k];
        }
    }

    // The lists' words (constants of the program's whole life) with their
    // comparison, by length (the last: that length and longer).
    // unites[k]: the ASCII units that equal the word's unit k under its
    // comparison, and kAutreUnite (a word with a unit beyond ASCII is always
    // compared); all bits past the word's end, and at the first position of
    // an empty word.
    struct MotListe {
        std::u16string_view texte;
        nbk::ChaineN::Malgray options;
        std::array<Unites, kPositions> unites;
    };
    static MotListe Entree(std::u16string_view texte, nbk::ChaineN::Malgray options)
    {
        MotListe m{texte, options, {}};
        for (std::size_t k = 0; k < kPositions; ++k) {
            Unites &u = m.unites[k];
            if (k >= texte.size()) {
                u = {~uint64_t(0), ~uint64_t(0), ~uint64_t(0)};
                continue;
            }
            u = {};
            u[kAutreUnite >> 6] |= uint64_t(1) << (kAutreUnite & 63);
            for (unsigned c = 0; c < kAutreUnite; ++c)
                if (nbk::UniCarEgalOption(char16_t(c), texte[k], options))
                    u[c >> 6] |= uint64_t(1) << (c & 63);
        }
        return m;
    }
    static constexpr std::size_t kLongueursDistinctes = 64;
    std::array<std::vector<MotListe>, kLongueursDistinctes> motsParLongueur;
    // For each length, the union of its words' first units (none: no word).
    std::array<Unites, kLongueursDistinctes> initialesParLongueur{};

    // The lengths whose words are looked up by their masks: those of at most
    // kPositions units (the masks then see every unit), with no more words
    // than a mask has bits. Bit j of candidats[n][k][c]: word j of length n
    // has at position k a unit that unit c equals (c = kAutreUnite: any unit
    // beyond ASCII, left to the full comparison); tousParLongueur[n]: all of
    // them.
    using Candidats = uint32_t;
    static constexpr std::size_t kLongueursIndexees = kPositions + 1;
    std::array<bool, kLongueursIndexees> indexee{};
    std::array<Candidats, kLongueursIndexees> tousParLongueur{};
    std::array<std::array<std::array<Candidats, kAutreUnite + 1>, kPositions>, kLongueursIndexees> candidats{};

    void Indexe()
    {
        for (std::size_t n = 0; n < kLongueursIndexees; ++n) {
            std::vector<MotListe> const &mots = motsParLongueur[n];
            if (mots.size() > std::size_t(std::numeric_limits<Candidats>::digits))
                continue;
            indexee[n] = true;
            for (std::size_t j = 0; j < mots.size(); ++j) {
                Candidats const bit = Candidats(1) << j;
                tousParLongueur[n] |= bit;
                for (std::size_t k = 0; k < n; ++k)
                    for (unsigned c = 0; c <= kAutreUnite; ++c)
                        if (Tient(mots[j].unites[k], c))
                            candidats[n][k][c] |= bit;
            }
        }
    }
};

std::u16string_view Vue(nbk::ChaineN const &mot)
{
    return mot.Prete();
}

template <typename Mot>
bool ContientUnMot(std::vector<Mot> const &mots, FiltreMots const &filtre)
{
    for (Mot const &mot : mots)
        if (filtre.Contient(Vue(mot)))
            return true;
    return false;
}

auto const kFrancais = std::pair{std::cref(correcteur::kInterlocuteurFrancais), correcteur::kOptionsInterlocuteur};
auto const kFrancaisExacts =
    std::pair{std::cref(correcteur::kInterlocuteurFrancaisExacts), correcteur::kOptionsInterlocuteurExacts};
auto const kAnglais = std::pair{std::cref(correcteur::kInterlocuteurAnglais), correcteur::kOptionsInterlocuteur};
auto const kAnglaisExacts =
    std::pair{std::cref(correcteur::kInterlocuteurAnglaisExacts), correcteur::kOptionsInterlocuteurExacts};

// The filter of the active languages' interlocutor words, none when neither
// is active. With both languages active, one filter holds both languages'
// lists: a word is in it when it is in either's, so one walk over the words
// answers for both.
FiltreMots const *FiltreSelon(PrefsLingPub const &prefs)
{
    bool const francais = prefs.LangueEstActive(eLangue::Francais);
    bool const anglais = prefs.LangueEstActive(eLangue::Anglais);
    if (francais && anglais) {
        static FiltreMots const filtre(kFrancais, kFrancaisExacts, kAnglais, kAnglaisExacts);
        return &filtre;
    }
    if (francais) {
        static FiltreMots const filtre(kFrancais, kFrancaisExacts);
        return &filtre;
    }
    if (anglais) {
        static FiltreMots const filtre(kAnglais, kAnglaisExacts);
        return &filtre;
    }
    return nullptr;
}

// Whether one of the words is an interlocutor word of an active language.
template <typename Mot>
bool ContientSelonMots(PrefsLingPub const &prefs, std::vector<Mot> const &mots)
{
    FiltreMots const *filtre = FiltreSelon(prefs);
    return filtre != nullptr && ContientUnMot(mots, *filtre);
}

// Whether a piece of the text is in the filter, the text split only as far
// as the first that is (as chaineling::TrouveMorceau splits it, with the test
// made in place).
bool TexteContientDans(FiltreMots const &filtre, std::u16string_view texte)
{
    return chaineling::detail::ParcoursMorceaux(texte, true, 0, texte.size(),
                                                [&filtre](std::u16string_view m) { return filtre.Contient(m); });
}

// The same for the interlocutor words of the active languages.
bool TexteContientSelon(PrefsLingPub const &prefs, std::u16string_view texte)
{
    FiltreMots const *filtre = FiltreSelon(prefs);
    return filtre != nullptr && TexteContientDans(*filtre, texte);
}

// Marks the sentence when one of its words is an interlocutor word.
template <typename Mot>
bool MarqueSelonMots(PhraseImpl &phrase, PrefsLingPub const &prefs, std::vector<Mot> const &mots)
{
    bool const trouve = ContientSelonMots(prefs, mots);
    if (trouve)
        phrase.MetsPhraseContientInterlocuteur();
    return trouve;
}

} // namespace

bool CtrlCorrImpl::MarqueSiInterlocuteur(PhraseImpl &phrase, PrefsLingPub const &prefs, SeparationMots const &separe)
{
    return MarqueSelonMots(phrase, prefs, separe(phrase.DonneTexteTexteurInclBlancs()));
}

bool CtrlCorrImpl::TexteContientInterlocuteur(nbk::ChaineN const &texte, PrefsLingPub const &prefs)
{
    return TexteContientSelon(prefs, texte.Prete());
}

bool CtrlCorrImpl::MarqueSiInterlocuteur(PhraseImpl &phrase, PrefsLingPub const &prefs)
{
    bool const trouve = TexteContientSelon(prefs, phrase.DonneTexteTexteurInclBlancs().Prete());
    if (trouve)
        phrase.MetsPhraseContientInterlocuteur();
    return trouve;
}

void CtrlCorrImpl::RechercheInterlocuteurMultifil(std::span<PhraseImpl *const> phrases, PrefsLingPub const &prefs)
{
    // The active languages, asked once for the whole group.
    FiltreMots const *filtre = FiltreSelon(prefs);
    if (filtre == nullptr)
        return;
    for (PhraseImpl *phrase : phrases)
        if (phrase != nullptr && TexteContientDans(*filtre, phrase->DonneTexteTexteurInclBlancs().Prete()))
            phrase->MetsPhraseContientInterlocuteur();
}

void CtrlCorrImpl::RechercheInterlocuteurMultifil(std::vector<PhraseImpl *> const &phrases, PrefsLingPub const &prefs,
                                                  SeparationMots const &separe)
{
    for (PhraseImpl *phrase : phrases)
        if (phrase != nullptr)
            MarqueSiInterlocuteur(*phrase, prefs, separe);
}

// ---- Creation and destruction ----

CtrlCorr *CtrlCorr::CreeInstance(ContextePerso const &contexte, ClientCorr *client, eLangue langue,
                                 TableErreurs *erreurs)
{
    // The modules' data check takes the context as the registry hands it; the
    // check reads it.
    if (!VerifieModulesDeLangue(const_cast<ContextePerso &>(contexte), erreurs)) {
        if (erreurs != nullptr)
            return nullptr;
        throw AucunModuleUtilisable();
    }
    return new CtrlCorrImpl(contexte, client, langue);
}

AucunModuleUtilisable::AucunModuleUtilisable()
    : std::runtime_error("Aucun module de langue ne peut servir le contexte personnel.")
{
}

CtrlCorrImplDonnees::CtrlCorrImplDonnees(CtrlCorrImpl &ctrl, ContextePerso const &contexte,
                                         correcteur::incremental::OptionsCalculsIncrementaux optionsConteneur,
                                         eLangue langue)
    : conteneur(contexte, optionsConteneur), etatDocument(langue), taches(ctrl), langueTexte(langue)
{
    statistiquesParZone.max_load_factor(1.0f);
    statistiquesParZone.rehash(8);
}

CtrlCorrImplDonnees::~CtrlCorrImplDonnees() = default;

CtrlCorrImpl::CtrlCorrImpl(ContextePerso const &contexte_, ClientCorr *client_, eLangue langue)
    : contexte(contexte_), client(client_),
      d(std::make_unique<CtrlCorrImplDonnees>(*this, contexte_,
                                              client_ != nullptr ? client_->DonneOptionsCalculsIncrementaux() : 0,
                                              langue))
{
    d->rovavo.reset(InterfaceRovavoImpl::CreeInstance(contexte));
    d->zones.emplace_back();
    PrefsLing const &prefs = contexte.DonnePrefsPrivees();
    options.entiere2 = static_cast<int32_t>(prefs.ModeleNeuroEN());
    options.restrictionAnglais = prefs.CorrectionNeuronaleEN();
}

CtrlCorrImpl::~CtrlCorrImpl()
{
    // A worker may still run a task of this controller, holding a raw
    // sentence: nothing is released before the last one has let go.
    ArreteEtAttendsLesFils();
    {
        // The record of the last cut and the names each sentence counted are,
        // after the results, the largest things to free, owned here alone and
        // read by nothing the release runs: on a long text they go on helpers
        // while the container takes its results out of its tables, the part of
        // its release that only the calling thread can do. One worker's host
        // asked for one thread: it stays on the caller.
        constexpr std::size_t kPhrasesPourAider = 1024;
        DecoupeGardee decoupe = std::exchange(d->decoupe, DecoupeGardee());
        auto noms = std::exchange(d->nomsParPhrase, {});
        std::size_t const nbFils = std::size_t(d->phrases.Taille()) >= kPhrasesPourAider ? NbFilsHorsAnalyse() : 1;
        d->conteneur.Raz(nbFils, {[&decoupe] { DecoupeGardee().zones.swap(decoupe.zones); },
                                  [&noms] { decltype(noms)().swap(noms); }});
    }
    LacheLesPhrases(d->phrases);
    ReinitialiseTaches();
    d->nbPhrasesSynchro = 0;
    RazAccumulationPrismeMots();
    d->alertesVigimel = 0;
    d->nbMotsVigimel = 0;
    d->nbSegmentsVigimel = 0;
    d->nbDetectionsAttenueesVigimel = 0;
    d->rovavo.reset();
    LibereJeuxDeVariantes();
}

// ---- Options ----

bool CtrlCorrImpl::EstAnalyseVigimelActive() const
{
    return options.vigimelActive;
}

bool CtrlCorrImpl::EstTypeAnalyseSpecial() const
{
    return options.typeAnalyse != 0;
}

bool CtrlCorrImpl::EstAnalyseSansFinalisation() const
{
    return options.sansFinalisation;
}

bool CtrlCorrImpl::EspaceFineDisponible() const
{
    return options.espaceFine;
}

bool CtrlCorrImpl::DonneOptionAnalyse1() const
{
    return options.analyse1;
}

int32_t CtrlCorrImpl::DonneOptionEntiere1() const
{
    return options.entiere1;
}

bool CtrlCorrImpl::DonneOptionAnalyse2() const
{
    return options.analyse2;
}

bool CtrlCorrImpl::EstOptionCapaciteSansVigimel() const
{
    return options.quatriemeCapacite && !options.vigimelActive;
}

bool CtrlCorrImpl::EstCorrectionSimple() const
{
    return options.correctionSimple;
}

bool CtrlCorrImpl::EstModeAnonymisation() const
{
    return options.anonymisation;
}

bool CtrlCorrImpl::DonneOptionAnalyse3() const
{
    return options.analyse3;
}

bool CtrlCorrImpl::EstAnalyseVigimelSeulement() const
{
    return options.vigimelSeulement;
}

bool CtrlCorrImpl::EstOptionEntiere3Egale5() const
{
    return options.entiere3 == 5;
}

bool CtrlCorrImpl::EstCorrectionDeReformulation() const
{
    return options.reformulation;
}

bool CtrlCorrImpl::EstOptionExclusionNeuronale() const
{
    return options.exclusionNeuronale;
}

bool CtrlCorrImpl::DonneOptionAnalyse4() const
{
    return options.analyse4;
}

bool CtrlCorrImpl::EspaceInsecDisponible() const
{
    return options.espaceInsec;
}

bool CtrlCorrImpl::DonneOptionAnalyse5() const
{
    return options.analyse5;
}

int32_t CtrlCorrImpl::DonneTypeAnalyse() const
{
    return options.typeAnalyse;
}

bool CtrlCorrImpl::EstTypeAnalyse6a8() const
{
    return options.typeAnalyse >= 6 && options.typeAnalyse <= 8;
}

bool CtrlCorrImpl::EstAvantPremierTexte() const
{
    return options.avantPremierTexte;
}

bool CtrlCorrImpl::DonneOptionAnalyse6() const
{
    return options.analyse6;
}

bool CtrlCorrImpl::DonneOptionAnalyse7() const
{
    return options.analyse7;
}

bool CtrlCorrImpl::DonneOptionAnalyse8() const
{
    return options.analyse8;
}

int32_t CtrlCorrImpl::DonneOptionEntiere2() const
{
    return options.entiere2;
}

bool CtrlCorrImpl::DonneOptionAnalyse9() const
{
    return options.analyse9;
}

bool CtrlCorrImpl::SautDeLigneDisponible() const
{
    return options.sautDeLigne;
}

bool CtrlCorrImpl::TexteVientDUnCourriel() const
{
    return options.courriel;
}

int32_t CtrlCorrImpl::DonneOptionEntiere3() const
{
    return options.entiere3;
}

void CtrlCorrImpl::MetsAnalyseVigimelActive(bool actif)
{
    options.vigimelActive = actif;
}

void CtrlCorrImpl::MetsCorrectionSimple(bool simple)
{
    options.correctionSimple = simple;
}

void CtrlCorrImpl::MetsOptionRestrictionAnglais(bool actif)
{
    options.restrictionAnglais = actif;
}

void CtrlCorrImpl::MetsCorrectionDeReformulation(bool reformulation)
{
    options.reformulation = reformulation;
}

void CtrlCorrImpl::MetsOptionExclusionNeuronale(bool exclusion)
{
    options.exclusionNeuronale = exclusion;
}

void CtrlCorrImpl::MetsAnalyseSansFinalisation(bool sansFinalisation)
{
    options.sansFinalisation = sansFinalisation;
}

void CtrlCorrImpl::MetsOptionAnalyse3(bool valeur)
{
    options.analyse3 = valeur;
}

void CtrlCorrImpl::MetsOptionAnalyse1(bool valeur)
{
    options.analyse1 = valeur;
}

void CtrlCorrImpl::MetsOptionEntiere1(int32_t valeur)
{
    options.entiere1 = valeur;
}

void CtrlCorrImpl::MetsOptionAnalyse2(bool valeur)
{
    options.analyse2 = valeur;
}

void CtrlCorrImpl::MetsAnalyseVigimelSeulement(bool seulement)
{
    options.vigimelSeulement = seulement;
}

void CtrlCorrImpl::MetsTypeAnalyse(int32_t type)
{
    options.typeAnalyse = type;
}

void CtrlCorrImpl::MetsOptionAnalyse6(bool valeur)
{
    options.analyse6 = valeur;
}

void CtrlCorrImpl::MetsOptionAnalyse7(bool valeur)
{
    options.analyse7 = valeur;
}

void CtrlCorrImpl::MetsOptionAnalyse8(bool valeur)
{
    options.analyse8 = valeur;
}

void CtrlCorrImpl::MetsOptionEntiere2(int32_t valeur)
{
    options.entiere2 = valeur;
}

void CtrlCorrImpl::MetsOptionAnalyse4(bool valeur)
{
    options.analyse4 = valeur;
}

void CtrlCorrImpl::MetsOptionAnalyse10(bool valeur)
{
    options.analyse10 = valeur;
}

void CtrlCorrImpl::MetsOptionAnalyse9(bool valeur)
{
    options.analyse9 = valeur;
}

void CtrlCorrImpl::MetsOptionEntiere3(int32_t valeur)
{
    options.entiere3 = valeur;
}

void CtrlCorrImpl::MetsOptionAnalyse5(bool valeur)
{
    options.analyse5 = valeur;
}

void CtrlCorrImpl::MetsCapacitesTexteur(bool espaceFine, bool espaceInsec, bool sautDeLigne, bool quatrieme)
{
    options.espaceFine = espaceFine;
    options.espaceInsec = espaceInsec;
    options.sautDeLigne = sautDeLigne;
    options.quatriemeCapacite = quatrieme;
}

bool CtrlCorrImpl::EstAnalyseSansCorrectionPourLangue(eLangue langue) const
{
    if (options.typeAnalyse == 2 || options.typeAnalyse == 3)
        return true;
    return options.typeAnalyse == 0 && langue == eLangue::Anglais && options.restrictionAnglais &&
           !options.sansFinalisation;
}

bool CtrlCorrImpl::CorrectionNeuronalePourLangue(eLangue langue) const
{
    if (langue == eLangue::Anglais)
        return false;
    int32_t const type = options.typeAnalyse;
    int32_t const entiere3 = options.entiere3;
    return contexte.DonneReglagesLing().CorrectionNeuronaleActive() && !options.correctionSimple &&
           !options.exclusionNeuronale && !options.sansFinalisation && (type == 0 || type == 1 || type == 9) &&
           entiere3 != 7 && entiere3 != 8 && entiere3 != 9 && !EstAnalyseSansCorrectionPourLangue(langue);
}

bool CtrlCorrImpl::EstAnalyseAvecCorrection() const
{
    return options.typeAnalyse != 2;
}

bool CtrlCorrImpl::OptionPropositionRemplacement() const
{
    return d->apostropheTypographique;
}

// ---- State, indicator and measures ----

bool CtrlCorrImpl::EtatAnalyseActif() const
{
    nbk::StVerrouilleDMutex verrou(&d->mutexEtat);
    return d->etatAnalyse != 5;
}

int32_t CtrlCorrImpl::DonneEtatAnalyse() const
{
    nbk::StVerrouilleDMutex verrou(&d->mutexEtat);
    return d->etatAnalyse;
}

void CtrlCorrImpl::MetsEtatAnalyse(int32_t etat)
{
    nbk::StVerrouilleDMutex verrou(&d->mutexEtat);
    d->etatAnalyse = etat;
}

bool CtrlCorrImpl::DonneIndicateurProtege() const
{
    nbk::StVerrouilleDMutex verrou(&d->mutexIndicateur);
    return d->indicateurProtege;
}

void CtrlCorrImpl::MetsIndicateurProtege(bool protege)
{
    nbk::StVerrouilleDMutex verrou(&d->mutexIndicateur);
    d->indicateurProtege = protege;
}

void CtrlCorrImpl::NotifieFinTravail(int32_t) {}

void CtrlCorrImpl::NotifieDetectionTraitee(int32_t, bool, int32_t) {}

void CtrlCorrImpl::AjouteMesure(double mesure)
{
    d->mesures.push_back(mesure);
}

// A measure out of range would read or write past the vector: it throws.
void CtrlCorrImpl::MetsMesure(int32_t i, double mesure)
{
    if (i < 0 || static_cast<std::size_t>(i) >= d->mesures.size())
        throw std::out_of_range("CtrlCorrImpl::MetsMesure");
    d->mesures[static_cast<std::size_t>(i)] = mesure;
}

double CtrlCorrImpl::DonneMesure(int32_t i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= d->mesures.size())
        throw std::out_of_range("CtrlCorrImpl::DonneMesure");
    return d->mesures[static_cast<std::size_t>(i)];
}

std::size_t CtrlCorrImpl::NbMesures() const
{
    return d->mesures.size();
}

// A zone the last text did not have is not marked.
bool CtrlCorrImpl::EstZoneMarquee(int32_t zone) const
{
    if (zone < 0 || static_cast<std::size_t>(zone) >= d->zones.size())
        return false;
    return d->zones[static_cast<std::size_t>(zone)].interlocuteur;
}

// ---- Client questions ----

bool CtrlCorrImpl::AnalyseVigimelAFaire(eAnalyseVigimel type)
{
    return options.vigimelActive && client != nullptr && client->AnalyseVigimelAFaire(type);
}

bool CtrlCorrImpl::AnalyseRapidePourPieceJointe()
{
    return options.vigimelActive && client != nullptr && client->AnalyseRapidePourPieceJointe();
}

correcteur::analyse::Restrictions CtrlCorrImpl::DonneRestrictionsCorrecteur() const
{
    return client != nullptr ? client->DonneRestrictionsCorrecteur() : 0;
}

// ---- Accessors ----

ContextePerso const &CtrlCorrImpl::DonneContextePerso() const
{
    return contexte;
}

PrefsLingPub const &CtrlCorrImpl::DonnePrefs() const
{
    return contexte.DonnePrefs();
}

Profil const &CtrlCorrImpl::DonneProfil() const
{
    return contexte.DonneProfil();
}

ClientCorr *CtrlCorrImpl::DonneClientCorr() const
{
    return client;
}

correcteur::incremental::ConteneurTexte &CtrlCorrImpl::DonneConteneurTexte()
{
    return d->conteneur;
}

correcteur::incremental::ConteneurTexte const *CtrlCorrImpl::DonneConteneurTexte() const
{
    return &d->conteneur;
}

std::size_t CtrlCorrImpl::NbFilsHorsAnalyse() const
{
    return std::size_t(std::max(CtrlFilsAnalyse::Commun()->NbFilsPrevus(DonnePrefs().AnalyseurMonofil()), 1));
}

CtrlCorr *CtrlCorrImpl::DonneCtrl() const
{
    return const_cast<CtrlCorrImpl *>(this);
}

InterfaceRovavoImpl *CtrlCorrImpl::DonneInterfaceRovavo() const
{
    return d->rovavo.get();
}

uint32_t CtrlCorrImpl::DonneLanguesActives() const
{
    return d->languesActives;
}

uint32_t CtrlCorrImpl::DonneLanguesAAfficher() const
{
    return d->languesAAfficher;
}

int32_t CtrlCorrImpl::DonneAlertesVigimel() const
{
    return d->alertesVigimel.load();
}

void CtrlCorrImpl::DonnePhrases(Phrases &phrases) const
{
    // A host that fills an empty list at each take grows it once; the list's
    // block is read as it lies, without an iterator's checks.
    std::shared_ptr<PhraseImpl> const *const debut = d->phrases.Donnees();
    std::size_t const nombre = std::size_t(d->phrases.Taille());
    phrases.reserve(phrases.size() + nombre);
    if (nombre > 0)
        phrases.insert(phrases.end(), debut, debut + nombre);
}

namespace {

// The same sentence under the same owner: what a fresh copy would hold.
inline bool MemePhrase(std::shared_ptr<Phrase> const &tenue, std::shared_ptr<PhraseImpl> const &phrase)
{
    return tenue.get() == static_cast<Phrase const *>(phrase.get()) && !tenue.owner_before(phrase) &&
           !phrase.owner_before(tenue);
}

} // namespace

void CtrlCorrImpl::RemplacePhrasesEnPlace(Phrases &phrases) const
{
    // A host that passes its previous list back mostly holds the same
    // sentences in the same order: every copy or drop of a counted pointer is
    // a locked add, which waits for the one before it, so a list of thousands
    // refilled whole costs a good part of a one-word edit. The entries before
    // and after the stretch that changed are left untouched; the stretch's
    // length is set by moving the entries after it (a move takes no count),
    // and only its entries that hold another sentence are written.
    std::shared_ptr<PhraseImpl> const *const source = d->phrases.Donnees();
    std::size_t const nombre = std::size_t(d->phrases.Taille());
    std::size_t const tenues = phrases.size();
    if (tenues == 0) {
        phrases.assign(source, source + nombre);
        return;
    }
    std::size_t const communes = std::min(tenues, nombre);
    std::size_t debut = 0;
    while (debut < communes && MemePhrase(phrases[debut], source[debut]))
        ++debut;
    std::size_t fin = 0;
    while (fin < communes - debut && MemePhrase(phrases[tenues - 1 - fin], source[nombre - 1 - fin]))
        ++fin;
    auto const ecart = static_cast<std::ptrdiff_t>(debut);
    if (tenues > nombre)
        phrases.erase(phrases.begin() + ecart, phrases.begin() + ecart + static_cast<std::ptrdiff_t>(tenues - nombre));
    else if (tenues < nombre)
        phrases.insert(phrases.begin() + ecart, nombre - tenues, std::shared_ptr<Phrase>());
    for (std::size_t i = debut; i < nombre - fin; ++i)
        if (!MemePhrase(phrases[i], source[i]))
            phrases[i] = source[i];
}

void CtrlCorrImpl::CalculeIndicesDeLisibilite(std::vector<double> &indices)
{
    d->conteneur.CalculeIndicesDeLisibilite(indices);
}

void CtrlCorrImpl::CalculeIndicesDeLisibilitePourZone(std::vector<double> &indices, int32_t zone)
{
    d->conteneur.CalculeIndicesDeLisibilitePourZone(indices, zone);
}

void CtrlCorrImpl::ForceRecorrectionComplete()
{
    RazAccumulationPrismeMots();
    for (std::shared_ptr<PhraseImpl> const &phrase : d->phrases)
        phrase->ForceRecorrection();
}
