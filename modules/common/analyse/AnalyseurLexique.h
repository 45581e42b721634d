#pragma once

// The sentence analyser of the language modules, for spelling: each segment
// gets one tree of display units, one unit per word of the segment
// (MotsSegment.h). A word the dictionaries of the personal context know (the
// main dictionary, the user's personal dictionaries, the glossaries, through
// the context's dictionary-search manager) carries its word information; one
// that none knows (VerificateurMots.h) carries an unknown-word error
// (ErrMotInconnu.h) with the near words of the main dictionary
// (ProposeurMots.h), the best one given to the engine's ConstruisCorrection.
//
// One analyser per analysis thread and language, as the engine holds them: it
// keeps the verdicts of the words of the segment being analysed and forgets
// them at Raz. The dictionaries are shared and read-only.
//
// Most words of running text are written in small letters, and such a word is
// known only as the very form of a dictionary: the analyser looks it up
// exactly in the main dictionary, a walk much cheaper than the search that
// ignores case and accents, and keeps the answer across segments (the main
// dictionary never changes; the user's dictionaries, which do, are searched
// each time). Words with capitals take the full search.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "libparlance/corrector/AnalyseurAbs.h"
#include "libparlance/results/ResAnalyseSegment.h"
#include "modules/common/analyse/VerificateurMots.h"

class AlertePerso;
class CtrlCorr;
class GraPhrase;
class InfoMotImpl;
class InterfaceRovavo_MotResultat;
class MotAnalyse;
class PhraseImpl;
namespace lexique {
class LecturesMemorisees;
class Lexique;
class SequencesCategories;
}
namespace modules {
class InfoMotLexique;
class VarianteLexique;
class PrononciationsLexique;
class SonsMotsModule;
class VariantesLexique;
}
namespace recherche {
class FormeDicoLexique;
}
namespace rdicophon {
class GenerateurPhonetique;
}
namespace rdico {
class InterfaceRechercheDico;
}
namespace regles {
struct Detection;
class ReglagesTypoGardes;
}
namespace rdico {
class GestionnaireRechercheDico;
}

namespace analyseur {
class ChoixMemorises;

class ProposeurMots;
struct MotSegment;

// The result of a segment: the engine's, with the finalised units open to
// whoever reads them (the tests, the module's later rules), and the words of
// its analysis handed to the engine's word hooks (the simple corrector's
// words): each word of the segment's own tokens in the current tree, in text
// order, new objects owned by the caller. A known word gives its dictionary
// entry as a word result (none without a controller, whose lexical interface
// makes them) and an analysed word with its lemma and numbers; an unknown word
// gives an analysed word that has errors. Positions are in the word
// processor's text.
class ResAnalyseLexique : public ResAnalyseImpl {
public:
    using ResAnalyseImpl::ResAnalyseImpl;
    using ResAnalyseImpl::DonneAffiche;

    // The lexicon the words' lemmas are read from (may be null: the lemma is
    // then the word as written); it outlives the result.
    void MetsLexique(lexique::Lexique const *l) { lexique = l; }

    // The word at position debut of the word processor's text: debut and fin
    // become its bounds. Null when no known word of the segment holds it.
    InterfaceRovavo_MotResultat *DonneLeMot(int &debut, int &fin) override;
    void DonneMots(std::list<InterfaceRovavo_MotResultat *> &mots) override;
    void DonneMotsAnalyses(std::vector<MotAnalyse *> &mots) override;
    // The analysis is lexical: the same words.
    void DonneMotsAnalyseLexicale(std::vector<MotAnalyse *> &mots) override { DonneMotsAnalyses(mots); }

protected:
    // The kind of each error of the rules the unit at that token carries
    // (agreement, homophones, spaces…), asked at the unit's first token of
    // the tree, as written: the error prisms count and list the detections
    // by kind. A prism given keeps only its own and its descendants.
    void DonneFiltresPourArbre(int jeton, int arbre, bool formeEcrite, IdPrisme prisme, std::vector<IdPrisme> &sortie,
                               correcteur::analyse::InclureMotsIgnores inclure) const override;

private:
    struct Mot {
        int premier = 0; // tokens
        int dernier = 0;
        InfoMotImpl const *info = nullptr; // null: an unknown word
        bool erreurs = false;
    };
    // The words of the segment's own tokens in the current tree.
    std::vector<Mot> Mots() const;
    // Its bounds in the word processor's text; false when it has no extent.
    bool Bornes(Mot const &mot, int &debut, int &fin) const;
    InterfaceRovavo_MotResultat *MotResultat(Mot const &mot) const;

    lexique::Lexique const *lexique = nullptr;
};

class AnalyseurLexique : public AnalyseurAbs {
public:
    // Unknown words of a segment beyond this many different ones are still
    // reported, but without near words: a page of noise must not hold a worker
    // thread.
    static constexpr std::size_t kMotsAvecPropositionsMax = 64;

    // The context is the one the segments are analysed under until
    // MetsContextePerso gives another; it must outlive its use. lexique, the
    // language's (may be null), gives the known words of the main dictionary
    // their word information.
    AnalyseurLexique(eLangue langue, ContextePerso const &contexte, lexique::Lexique const *lexique = nullptr);
    ~AnalyseurLexique() override;
    // The category-sequence counts the grammar's reading choice reads (may be
    // null); they must outlive the analyser.
    void MetsSequences(lexique::SequencesCategories const *s);
    // The module's spelling variants, which the words of the lexicon point at.
    void MetsVariantes(modules::VariantesLexique const *v);
    // The module's phonetic index and pronunciation guesser (either may be
    // null), for the rules that read a word's sound; they must outlive the
    // analyser. Without a lexicon, nothing.
    void MetsPhonetique(modules::PrononciationsLexique const *prononciations,
                        std::shared_ptr<rdicophon::GenerateurPhonetique> generateur);

    // ---- AnalyseurAbs ----
    ResAnalyseImpl *Analyse(Segment &segment, CtrlCorrImpl &controleur) override;
    // Each segment is analysed on its own: its daughters' words are theirs.
    eIndependance Independance(Segment const &) override { return eIndependanceActif; }
    void MetsContextePerso(ContextePerso const &contexte) override;
    void Raz() override;

    // The analysis for a result made for that controller (may be null: the
    // sentence's own, when it has one).
    ResAnalyseLexique *Analyse(Segment &segment, CtrlCorr *controleur);

    eLangue Langue() const { return langue; }

    // Whether the table in front of the words kept from the main dictionary
    // answers for that word now, at its own fingerprint (for tests).
    bool GardeEnTete(std::u16string const &mot) const;

private:
    struct MotDuPrincipal;
    // garde: what is kept of the word when the verdict is the main dictionary's
    // form of the word as DuPrincipal keeps it, else null.
    VerificateurMots::Verdict Verdict(MotSegment const &mot, MotDuPrincipal *&garde);
    std::vector<std::u16string> Propositions(MotSegment const &mot, VerificateurMots::Verdict const &verdict,
                                             ProposeurMots const *proposeur);
    std::vector<VerificateurMots::Forme> Cherche(std::u16string const &texte) const;
    // The look-up of the spelling check: the forms of Cherche among which the
    // first one the text may be written as is the same, found more cheaply.
    std::vector<VerificateurMots::Forme> ChercheVerification(std::u16string const &texte);
    // The main dictionary's own form spelled exactly texte, or null; kept.
    VerificateurMots::Forme FormeExacte(rdico::InterfaceRechercheDico &dico, std::u16string const &texte);
    // For a word with capitals: the first form of the main dictionary's search
    // that ignores case and accents which the word may be written as, or null;
    // kept like the exact forms.
    VerificateurMots::Forme FormeAdmise(rdico::InterfaceRechercheDico &dico, std::u16string const &texte);
    // A word of letters alone that the main dictionary, searched first, decides
    // (a form it may be written as): what is kept of it; null otherwise.
    // Inlined where it is called: a word of every segment goes through it,
    // and the kept word is mostly found at once.
    [[gnu::always_inline]] inline MotDuPrincipal *DuPrincipal(std::u16string const &texte);
    // The same, with the word's fingerprint in the table in front of the kept
    // words (AccesMotsVus::Empreinte of texte) already made.
    [[gnu::always_inline]] inline MotDuPrincipal *DuPrincipal(std::u16string const &texte, uint64_t empreinte);
    // Asks the memory ahead for what DuPrincipal reads of the segment's words
    // (a hint: nothing changes), and gives each word's fingerprint there. Inlined: out of line, the compiler finds a
    // call that changes nothing and drops it.
    [[gnu::always_inline]] inline void AnnonceDuPrincipal(std::vector<MotSegment> const &mots,
                                                          std::vector<uint64_t> &empreintes) const;
    // The word not in the table in front of the kept words: found in their
    // map, or read from the dictionary. Apart, so that the common path stays
    // short.
    [[gnu::noinline]] MotDuPrincipal *DuPrincipalHorsTable(std::u16string const &texte, uint64_t empreinte);
    // The word information of a form of the main dictionary, in the arena; null
    // for a form of another dictionary.
    InfoMotImpl *InfoMot(Tas *tas, VerificateurMots::Forme const &forme) const;
    // The same for a word the main dictionary decides, from what is kept of it.
    // Inlined in the loop over the words: most take the copy of their model.
    [[gnu::always_inline]] inline InfoMotImpl *InfoMot(Tas *tas, MotDuPrincipal const &mot) const;
    // How InfoMot makes a form's word information: none; from the lexicon's
    // reading the search made of the form (lue, else null); or by reading the
    // form again.
    enum class eSorteInfo : uint8_t { Aucune, Lue, Relue };
    eSorteInfo SorteInfoMot(VerificateurMots::Forme const &forme, recherche::FormeDicoLexique const *&lue) const;
    // The spelling variant InfoMot gives a word read as lue (variantes set).
    modules::VarianteLexique const *VarianteDe(recherche::FormeDicoLexique const &lue) const;
    // The rules beyond spelling (modules/common/regles), their detections
    // placed in the tree.
    void AppliqueRegles(Segment &segment, PhraseImpl const &phrase, std::vector<MotSegment> const &mots,
                        std::vector<bool> const &inconnus, CtrlCorr const *controleur, ResAnalyseLexique &resultat,
                        GraPhrase &arbre);
    // The alerts of the user's rules that the segment's text and words
    // trigger (AnalyseurLexiqueAlertes.cpp), each placed over the tokens of
    // its trigger. They go before the module's rules: the user's own word on
    // a word is the one he wants to read; over an unknown word it replaces the
    // spelling error (a rule on a misspelling says what to write instead).
    void PlaceAlertesPerso(Segment const &segment, PhraseImpl const &phrase, std::vector<MotSegment> const &mots,
                           std::vector<bool> const &inconnus, std::vector<modules::InfoMotLexique *> const &infos,
                           ResAnalyseLexique &resultat, GraPhrase &arbre);
    // Places one alert over the text [debut, fin) of the sentence; false when
    // those bounds are not a run of the segment's tokens or another error
    // holds them.
    bool PlaceAlertePerso(PhraseImpl const &phrase, std::size_t debut, std::size_t fin,
                          std::shared_ptr<AlertePerso> const &alerte, nbk::ChaineN correction,
                          ResAnalyseLexique &resultat, GraPhrase &arbre);
    // Places one detection; false when its tokens belong to another unit or
    // already carry an error (but the one GrammairePrendLeMot replaces). A correction over several units that leaves its
    // first or last words as they are is placed on the units it changes.
    bool PlaceDetection(regles::Detection const &detection, PhraseImpl const &phrase, ResAnalyseLexique &resultat,
                        GraPhrase &arbre);
    // A grammar detection over an unknown word's unit whose proposal is one
    // of the spelling error's near words, or the word with another ending of
    // at most three letters: it takes the unit in its place.
    static bool GrammairePrendLeMot(regles::Detection const &d, Affiche &unite);
    // Chooses, for each known word whose text the lexicon reads in several
    // categories, the reading its category and tense prisms show, from its
    // neighbours (infos: each word's information, null for an unknown word;
    // gardes: what is kept of the words the main dictionary decides, else null).
    void ChoisisLecturesPrismes(std::vector<MotSegment> const &mots,
                                std::vector<modules::InfoMotLexique *> const &infos,
                                std::vector<MotDuPrincipal *> const &gardes);
    // Gives the quotation marks of the segment's own tokens that no unit
    // covers a unit with the quotation mark's word information.
    void PlaceGuillemets(Segment const &segment, PhraseImpl const &phrase, ResAnalyseLexique &resultat,
                         GraPhrase &arbre) const;
    // Marks the words and marks of the segment's own tokens that lie in a
    // line of dialogue or in quoted speech of the sentence (Dialogues.h), the
    // bare punctuation there getting a unit of its own, and the tree as
    // holding dialogue when any is.
    void MarqueDialogues(Segment const &segment, PhraseImpl const &phrase, ResAnalyseLexique &resultat,
                         GraPhrase &arbre) const;

    eLangue langue;
    ContextePerso const *contexte;
    lexique::Lexique const *lexique;
    lexique::SequencesCategories const *sequences = nullptr;
    modules::VariantesLexique const *variantes = nullptr;
    VerificateurMots verificateur;
    // The verdicts and near words of the words already met in the segment.
    std::unordered_map<std::u16string, VerificateurMots::Verdict> verdicts;
    std::unordered_map<std::u16string, std::vector<std::u16string>> propositions;
    // The exact forms of the main dictionary (null: none) of the words in small
    // letters met so far, for the dictionary they came from; forgotten when
    // full, so that a long text's rare words do not pile up.
    static constexpr std::size_t kFormesExactesMax = 8192;
    struct OptionsLangue;
    std::unique_ptr<OptionsLangue const> optionsLangue;
    // What is kept of the texts met so far, for the dictionary it came from.
    template <class Valeur>
    struct Gardes {
        std::unordered_map<std::u16string, Valeur> vus;
        rdico::InterfaceRechercheDico const *dico = nullptr;
        void Oublie()
        {
            vus.clear();
            dico = nullptr;
        }
    };
    Gardes<VerificateurMots::Forme> formesExactes;
    // The same for the words with capitals (FormeAdmise).
    Gardes<VerificateurMots::Forme> formesAdmises;
    // The words of letters alone met so far and what the main dictionary says
    // of them, for the dictionary they came from: its form, and what the word
    // information and the reading choice take of it, worked out once. The main
    // dictionary never changes; whatever the others hold does not matter to a
    // word it decides (principalEnTete). Forgotten when full, but only between
    // two segments, since the analysis of one holds pointers to its words.
    struct MotsDuPrincipal;
    std::unique_ptr<MotsDuPrincipal> motsDuPrincipal;
    // The main dictionary when it is the first the look-up of the segment being
    // analysed visits (the segment holds the dictionaries, so their order stays):
    // a word of letters that it knows is then known as its form whatever the
    // others hold, since the check takes the first form found, dictionary after
    // dictionary.
    rdico::InterfaceRechercheDico *principalEnTete = nullptr;
    // ... and the only dictionary of the language that look-up visits.
    bool principalSeul = false;
    // What the segments take of the context's dictionaries (the language's
    // main dictionary, the one the look-up visits first and whether it is
    // alone), worked out again only when the manager is another or its
    // generation has moved.
    struct VueDicos {
        rdico::GestionnaireRechercheDico const *gestionnaire = nullptr;
        uint64_t generation = 0; // no manager's
        rdico::InterfaceRechercheDico *parent = nullptr;
        rdico::InterfaceRechercheDico *enTete = nullptr;
        bool seul = false;
    };
    VueDicos vueDicos;
    // The view for this segment; the manager must be held.
    VueDicos const &DicosDuSegment(rdico::GestionnaireRechercheDico const &gestionnaire);
    // The settings the rules follow, kept while no setting changes.
    std::unique_ptr<regles::ReglagesTypoGardes> reglagesTypo;
    // The verdicts of the words met so far while the main dictionary was alone
    // in the look-up (Verdict), for that dictionary; forgotten when full.
    Gardes<VerificateurMots::Verdict> verdictsDuPrincipal;
    // The lists of a segment's analysis (its words, their verdicts, word
    // information, kept words and tags), kept from one segment to the next.
    struct TamponsSegment;
    std::unique_ptr<TamponsSegment> tampons;
    // The counts' choices of a reading between its neighbours, kept.
    std::unique_ptr<ChoixMemorises> choix;
    // The lexicon's readings the rules read (null without a lexicon), kept
    // across segments like the exact forms.
    std::unique_ptr<lexique::LecturesMemorisees> lectures;
    // The sounds of the forms the rules asked for (null without phonetics).
    std::unique_ptr<modules::SonsMotsModule> sons;
};

} // namespace analyseur
