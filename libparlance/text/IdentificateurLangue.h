#pragma once

// The language identifier: in which language a piece of text is written
// (French, English, another language, or none that can be told). The corrector
// asks it for every segment of every sentence, so that a passage in the other
// language goes to the right module; the engine's entry points ask it for a
// free text.
//
// The entry for a segment of a sentence under correction, which reads the
// segment tree and the sentence links, is the corrector's
// (corrector/IdentificateurLangueSegment.h); what is here takes texts and
// their units only.
//
// It weighs three kinds of evidence: a character n-gram model of 20 languages
// with fixed priors and cue words (loaded once per process, see
// ConstantesIdentificationLangue.h), look-ups in the French, English and
// personal dictionaries through the context's search manager, and small tests
// on the text (cleaning, share of Latin letters, capitals, typography, e-mail
// lines, references).
//
// An identifier is cheap: build one on the stack per identification. It holds
// only the context (read, not owned) and reads the process's model, which is
// never changed after its loading, so identifications run on any number of
// threads at once, each with its own identifier. Identification has no failure
// result: 0 means undecided, 3 another language.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/text/ConstantesIdentificationLangue.h"
#include "libparlance/text/EnregistrementsIdentificationLangue.h"

class ContextePerso;

namespace rdico {
class InfoFormeDico;
}

namespace identlangue {

// One n-gram of a text and whether it comes from a capitalised word.
struct Ngramme {
    nbk::ChaineN texte;
    bool capitalise = false;
};
using ListeNgrammes = nbk::ListeT<Ngramme>;
using ListeBornesTexte = nbk::ListeT<uint64_t, 2, 1, uint64_t, std::allocator<uint64_t>>;
using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;
// The tokens of a text as the cue-word counts read them, prepared once per
// text for all of them (ScoresIdentificationLangue.cpp).
struct JetonsIndices;

// One word of a text as the n-gram model reads it: its units in small
// letters, whether it is capitalised, whether a separator closes it, and its
// key in the worker's table of words.
struct MotModele {
    std::u16string unites;
    bool capitalise = false;
    bool ferme = false;
    uint32_t cle = 0;
    bool operator==(MotModele const &) const = default;
};
// The words of a text, by the walk the scoring makes (rapide) or by its plain
// form, which puts every unit through the whole test and hashes each word
// once it is cut: the two must always agree.
LIBPARLANCE_EXPORT std::vector<MotModele> MotsModele(nbk::ChaineN const &texte, bool rapide);
// Whether two words have the same units, by the compare the worker's table of
// words makes when their keys and lengths agree.
LIBPARLANCE_EXPORT bool MemesUnitesMot(std::u16string_view a, std::u16string_view b);
// For the tests: the n-gram sums by SSE2 only (true) or by AVX where the
// processor has it (false, the default).
LIBPARLANCE_EXPORT void SommesSSE2Seules(bool oui);

// One token kept for the cue-word counts: its rank and place, its text as it
// stands and in small letters, whether it is a word, whether the French
// counts skip it, the sets that hold it and whether the English months hold
// it as it stands.
struct JetonIndiceLu {
    uint64_t rang = 0;
    uint64_t debut = 0;
    uint64_t fin = 0;
    std::u16string original;
    std::u16string minuscule;
    bool mot = false;
    bool ignorePourFrancais = false;
    uint8_t ensembles = 0;
    bool moisAnglais = false;
    bool operator==(JetonIndiceLu const &) const = default;
};
// The tokens of a text that the cue-word counts read, with the text's token
// boundaries: cut and looked at in one walk (rapide), as the scores are
// adjusted, or by the plain form, which cuts the text first
// (chaineling::JetonisePourRechercheDico) and looks at every token. The two
// must always agree.
LIBPARLANCE_EXPORT std::vector<JetonIndiceLu> JetonsIndicesLus(nbk::ChaineN const &texte, IndexIndices const &index,
                                                               bool rapide, std::vector<uint64_t> &bornes);

// IdentificateurLangue::EstMajoritairementLatin counted unit by unit, its
// plain form: the two must always agree.
LIBPARLANCE_EXPORT bool EstMajoritairementLatinSimple(nbk::ChaineN const &texte, bool etendu);

// IdentificateurLangue::NettoiePourModele in its plain form, which finds each
// run's end and then walks the run again for its tests: the two must always
// agree.
LIBPARLANCE_EXPORT nbk::ChaineN &NettoiePourModeleSimple(nbk::ChaineN &texte);

// Which of the motifs the dictionaries' cleaning searches in full (bit 0 and
// 1 the two starts of a web address, bit 2 an author list's "et al") the text
// may hold, by the cheap pass that spares the others the search: a motif
// the full search finds must always have its bit.
LIBPARLANCE_EXPORT uint32_t MotifsPossiblesPourDicos(nbk::ChaineN const &texte);

// IdentificateurLangue::NettoiePourDicos in its plain form, which looks for
// the e-mail check's first full stop in a pass of its own: the two must
// always agree.
LIBPARLANCE_EXPORT nbk::ChaineN NettoiePourDicosSimple(nbk::ChaineN const &texte);

// The search options every cue-word lookup starts from: no recovery (by rule or
// otherwise), variants accepted, the dictionaries searched, proper nouns kept,
// at most maxMots words.
TableOptions OptionsRechercheIndices(uint64_t maxMots);
// The options of the look-ups made for each word of a segment (at most 5
// words; ligatures, and with libreDeCasse accents and case, forgiven), and of
// the personal-dictionary search of a whole text (1 word, lexical analysis,
// case forgiven), each restricted to one language (French or English) as the
// search manager restricts them, so that it searches them as they are. Built
// once for the process and never changed after: identifications on any number
// of threads read them at once.
TableOptions const &OptionsMotSegment(bool libreDeCasse, eLangue langue);
TableOptions const &OptionsTexteDicosPersos(eLangue langue);

// The personal-dictionary search made at most once per adjustment pass to
// know whether a personal entry covers a cue word.
struct LIBPARLANCE_EXPORT EtatRecherchePerso {
    EtatRecherchePerso();
    ~EtatRecherchePerso();
    bool fait = false;
    std::unique_ptr<nbk::ListeT<std::shared_ptr<rdico::InfoFormeDico>>> formes;
};

} // namespace identlangue

class LIBPARLANCE_EXPORT IdentificateurLangue {
public:
    // ---- The process's model (loading body in ConstantesIdentificationLangue.cpp) ----
    // Reads the model files found in the folder into the model; a missing file
    // is skipped. Unset, the loading uses identlangue::LisModeles.
    using LecteurModeles = std::function<void(UniChemin const &dossier, identlangue::ModeleLangues &modele)>;
    static void MetsLecteurModeles(LecteurModeles lecteur);
    // Loads the model, once per process; callers arriving meanwhile wait.
    static void Initialise();
    // The model; loaded first if need be.
    static identlangue::ModeleLangues const &DonneModele();

    // Stores the context, then loads the process's model if need be.
    explicit IdentificateurLangue(ContextePerso const &contexte);
    // Identifies with the given model, which outlives the identifier; the
    // process's model is not loaded.
    IdentificateurLangue(ContextePerso const &contexte, identlangue::ModeleLangues const &modele);
    IdentificateurLangue(IdentificateurLangue const &) = delete;
    IdentificateurLangue &operator=(IdentificateurLangue const &) = delete;
    virtual ~IdentificateurLangue();

    // ---- Entry operations ----
    // The language of a free text.
    LangueIdentifiee IdentifieLangueTexte(nbk::ChaineN const &texte, bool deciderAvecModele, uint32_t optionsInitiales,
                                          bool premiereLangueConnue) const;

    // ---- Score lists ----
    // The model language of the best score (a later entry wins a tie); 20 for
    // an empty list.
    static int MeilleureLangueModele(ScoresLangues const &scores);
    // In list order: 1 for the first entry of model language 8, 2 for the first
    // of model language 2; 0 when neither is there.
    static eLangue PremiereLangueConnue(ScoresLangues const &scores);
    static float ScoreNormaliseLangue(ScoresLangues const &scores, int langueModele);
    // The normalised score of that language is above 0.82.
    static bool DepasseSeuilModele(ScoresLangues const &scores, int langueModele);
    // Descending, in place.
    static void TrieParScore(ScoresLangues &scores);
    static void TrieParScoreNormalise(ScoresLangues &scores);
    // 1 or 2 when only that language is active, else PremiereLangueConnue.
    eLangue DecideSelonLanguesActives(ScoresLangues const &scores) const;

    // ---- Decisions (scores sorted by normalised score) ----
    // "Enough text": from this n-gram weight the model alone is trusted.
    static constexpr int32_t kPoidsSuffisant = 50;
    static bool EstFrancaisOuAnglais(eLangue l) { return l == eLangue::Francais || l == eLangue::Anglais; }
    eLangue DecideSelonModele(UnSegmentAIdentifier &unite, ScoresLangues const &scores, bool competition) const;
    // True when the candidate entry i is accepted for language x; the language
    // it gives (possibly 0) goes to resultat.
    bool ValideCandidatModele(UnSegmentAIdentifier &unite, uint64_t i, ScoresLangues const &scores, eLangue x,
                              bool competition, eLangue &resultat) const;
    // Whether the unit's sentence stands alone in its text. Here, where no
    // sentence is read, only a unit without one (a free text) does; the
    // segment entry asks the sentence's links.
    virtual bool EstPhraseSeule(UnSegmentAIdentifier const &unite) const;
    eLangue DecideTexteCourt(UnSegmentAIdentifier &unite, eLangue l, eLangue v, eLangue u, ScoresLangues const &scores,
                             bool contexteConnu) const;
    eLangue DecideSansAmbiguite(UnSegmentAIdentifier &unite, ScoresLangues const &scores, eLangue v,
                                bool seul) const;
    // French or English when the text's words, each looked up alone in the
    // active languages' dictionaries, surely belong to it: most of them known
    // there, some known only there, and more than twice as many as those
    // known only in the other language. 0 otherwise.
    eLangue LangueSureDesMots(nbk::ChaineN const &texte) const;

    // ---- N-gram model ----
    // The n-grams of a text cleaned for the model: each word framed by "_",
    // windows of up to n characters, lowercased.
    static identlangue::ListeNgrammes ExtraisNgrammes(nbk::ChaineN texte, int n);
    // Adds the unit's n-gram scores to a list in model-language order and its
    // weight to the unit.
    void ScoreNgrammes(UnSegmentAIdentifier &unite, ScoresLangues &scores) const;
    // A new list scored for the unit (left at 0 for a reference).
    ScoresLangues ScoresSegment(UnSegmentAIdentifier &unite) const;
    // A new list scored with every unit; poids receives the sum of their weights.
    ScoresLangues ScoresContexte(nbk::ListeT<UnSegmentAIdentifier> &unites, int32_t &poids) const;
    // The same over the shared part's texts (when there is one), then the
    // units; the shared part is scored once and keeps its scores.
    ScoresLangues ScoresContexte(ContextePartageIdentification *partage, nbk::ListeT<UnSegmentAIdentifier> &unites,
                                 int32_t &poids) const;
    // Priors, cue words and frequent words, then normalisation; the counts go
    // into the unit.
    void AjusteScores(UnSegmentAIdentifier &unite, ScoresLangues &scores) const;
    // Each normalised score becomes the best score divided by its own (1 for 0).
    static void NormaliseScores(ScoresLangues &scores);
    // The cue-word counts, over the text's tokens prepared once for the three.
    bool CompteIndicesAnglais(nbk::ChaineN const &texte, nbk::ChaineN const &brut,
                              identlangue::JetonsIndices const &jetons, uint32_t &nombre, bool texteLong,
                              identlangue::EtatRecherchePerso &etat) const;
    bool CompteIndicesFrancais(nbk::ChaineN const &texte, nbk::ChaineN const &brut,
                               identlangue::JetonsIndices const &jetons, uint32_t &nombre, bool texteLong,
                               identlangue::EtatRecherchePerso &etat) const;
    bool CompteIndicesArticlesFrancais(nbk::ChaineN const &texte, identlangue::JetonsIndices const &jetons,
                                       uint32_t &nombre, bool texteLong, identlangue::EtatRecherchePerso &etat) const;
    // Words of the frequent-word set of model language 8 (French) or 2.
    int32_t CompteMotsFrequents(nbk::ChaineN texte, identlangue::ListeBornesTexte const &bornes,
                                int langueModele) const;

    // ---- Dictionary evidence ----
    // 0, 1 or 2 from the unit's counts (computed first when need be).
    eLangue VoteDicos(UnSegmentAIdentifier &unite, bool moitieInferieure, bool strict) const;
    void EvalueDicos(UnSegmentAIdentifier &unite) const;
    bool ChercheTexteEntier(UnSegmentAIdentifier &unite, bool toutEnMajuscules, identlangue::TableOptions &options) const;
    bool ChercheMot(nbk::ChaineN const &mot, eLangue langue, identlangue::TableOptions const &options, bool affixe,
                    int32_t *frequence) const;
    void ReconnaitMotsLangue(UnSegmentAIdentifier &unite, identlangue::TableOptions &options, eLangue langue) const;
    bool ValideFormeTrouvee(UnSegmentAIdentifier const &unite, rdico::InfoFormeDico const &forme, eLangue langue) const;
    void RetireMotsDicosPersos(nbk::ChaineN &texte, UnSegmentAIdentifier &unite, identlangue::TableOptions &options) const;
    bool TrouveDansDicosPersos(nbk::ChaineN const &texte) const;
    bool EstCouvertParMotPerso(nbk::ChaineN const &texte, bool court, uint64_t debut, uint64_t fin,
                               identlangue::EtatRecherchePerso &etat, uint64_t nbBornes) const;
    static void CompteMots(nbk::ChaineN const &texte, UnSegmentAIdentifier &unite);
    // Adds x per word of the form (its hyphens, dashes and blanks but the last
    // character's), never going below 0.
    static void AjouteAuCompte(float &compte, nbk::ChaineN const &forme, float x);
    static void PenaliseSelonFrequences(int32_t a, int32_t b, float &compte, nbk::ChaineN const &forme);
    static bool EstMotFrancaisExclu(nbk::ChaineN const &mot);

    // ---- Text preparation and cue tests (no state) ----
    static nbk::ChaineN &NettoiePourModele(nbk::ChaineN &texte);
    // NettoiePourModele of the unit's text, made once for as long as the text
    // stays the same.
    static nbk::ChaineN const &TexteModele(UnSegmentAIdentifier &unite);
    static nbk::ChaineN NettoiePourDicos(nbk::ChaineN const &texte);
    static bool EstMajoritairementLatin(nbk::ChaineN const &texte, bool etendu);
    static bool EstEnCasseDeTitre(nbk::ChaineN const &texte);
    static bool ContientIndicesTypographiquesFrancais(nbk::ChaineN const &texte);
    static bool ContientAutreQueLettres(nbk::ChaineN const &texte);
    static bool EstNomDeDeuxMots(nbk::ChaineN const &texte);
    static bool EstAffixe(nbk::ChaineN const &texte);
    static bool EstReferenceBibliographique(nbk::ChaineN const &texte);
    static bool EstNombreOrdinal(nbk::ChaineN const &texte, bool suffixesFrancais, bool suffixesAnglais);

protected:
    // LangueSureDesMots for a caller that takes attendue (French or English)
    // when the words make no language sure: attendue as soon as the words
    // cannot make the other language sure, else the full answer.
    eLangue LangueSureDesMots(nbk::ChaineN const &texte, eLangue attendue) const;
    bool FrancaisActif() const;
    bool AnglaisActif() const;
    bool LangueActive(eLangue langue) const { return langue == eLangue::Francais ? FrancaisActif() : AnglaisActif(); }

    ContextePerso const &contexte;
    identlangue::ModeleLangues const &modele;
};
