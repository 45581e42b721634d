#pragma once

// The main-dictionary search of the language modules over a lexicon file
// (modules/common/lexique). It searches the lexicon's automaton of forms: whole
// forms and prefixes under the comparison options, wildcard patterns, anagrams,
// and near words through scored edits (probabilistic forms) or the recovery of
// unknown words with the language's cost matrices. Each reading of a form
// found becomes one dictionary form (FormeDicoLexique).
//
// Options read (absent keys read as 0): MalgrayCasse, MalgrayAccent,
// MalgrayLigature, MalgrayVariante, AccepteNonAlpha, LimiteTemps (the
// automaton's timed search), MaxMotsATrouver (at most that many forms, each
// with all its readings, a near word with one; 0 no bound, 10 near words),
// AvecRecuperation and MaxErreurRecuperation (near words when no form is
// equal: those the recovery reaches within MaxErreurRecuperation, or the error
// budget of the word's length, priced by the language's cost matrices, and
// those reached by at most MaxErreurRecuperation (2 when 0) keyboard edits and
// rewrite rules; ranked by cost, then frequency; never a form only written
// before an inverted "je"), LimiteTemps (also bounds the walk of the edits
// by its steps), NePasInclureNomsPropres, SlmtFormeCanonique (forms
// equal to their lemma), NePasInclureLocutions (forms with a blank), and the
// anagram counts. The cost matrices' function binds the matrices of the last search
// opened for its language (RecuperationLangue.h).
//
// Stateless past construction: every search may run on any number of threads
// at once, each with its own result list. The delegate is asked between the
// automaton's steps (patterns, anagrams) or between forms (the others).

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/text/InfoFormeDicoImpl.h"
#include "libparlance/text/InterfaceRechercheDico.h"
#include "libparlance/text/OperateurRechercheAvancee.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "modules/common/lexical/ServicesPhonetiquesModule.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/recherche/TablesPhonetiques.h"

enum class eLangue : int32_t;
class TransitionsErreursLexicales;
struct typInfoErreurMatriceCout;
class ConteneurPaireNoFormeNoMot;

namespace recherche {

class IndexRechercheLexique;

// One reading of a lexicon form (or one special form) as a dictionary form,
// and the source of its word when the advanced search finds it.
class FormeDicoLexique : public rdico::InfoFormeDicoImpl,
                         public SourceMotRechercheAvancee,
                         public InfoFormeRechercheAvancee {
public:
    // rang: 0 the text as searched, 1 equal only under the comparison options, 2
    // a near word (approchee).
    // lexique: the lexicon the reading comes from (the other forms of its lemma
    // inflect it); null for a form of no lexicon.
    FormeDicoLexique(lexique::Lexique::Lecture const &lecture, nbk::ChaineN identDico, eLangue langue,
                     unsigned char rang = 0, double score = 0.0, lexique::Lexique const *lexique = nullptr);

    // ---- rdico::InfoFormeDico ----
    nbk::ChaineN const &DonneChaine() const override { return chaine; }
    // The word number: the reading's dictionary entry (lemma and category), the
    // number every data file keys its word by; NoForme is the form's.
    unsigned int DonneNoMot() const override { return lecture.noEntree; }
    unsigned int DonneNoCateg() const override { return static_cast<unsigned int>(lecture.categorie); }
    unsigned char DonneRangCorrespondance() const override { return rang; }
    void MetsNbErreurs(unsigned char nb) override { nbErreurs = nb; }
    unsigned short DonneDebut() const override { return debut; }
    void MetsDebut(unsigned short d) override { debut = d; }
    unsigned short DonneFin() const override { return fin; }
    void MetsFin(unsigned short f) override { fin = f; }
    bool ConditionRejetVariante1() const override { return false; }
    bool ConditionRejetVariante2() const override { return false; }
    // One entry per feature bit k of the reading, numbered k + 1.
    unsigned char const *DonneNosFlexions() const override { return flexions.data(); }
    void MetsTrouveeParVariante(bool oui) override { parVariante = oui; }
    void MetsSeparateurIgnore(bool oui) override { separateurIgnore = oui; }
    bool EstIssueDeSousJetons() const override { return sousJetons; }
    void MetsIssueDeSousJetons(bool oui) override { sousJetons = oui; }
    void MetsNoDecoupage(unsigned short no) override { noDecoupage = no; }
    bool EstAcceptee(ContextePerso const &, int, nbk::TableTriee<UniChaine, uint64_t> const &,
                     nbk::ChaineN const &) const override
    {
        return true;
    }
    unsigned char DonneNbSyllabes(nbk::ChaineN const &mot, bool drapeau) const override;
    unsigned char DonneNbSyllabesRacine() const override;

    // ---- Read by the lexical interface and the order of forms ----
    nbk::ChaineN IdentDico() const override { return identDico; }
    eLangue Langue() const override { return langue; }
    // The form's number in the lexicon's automaton.
    unsigned int NoForme() const override { return lecture.noForme; }
    // The forms of one lemma are one entry.
    unsigned int NoEntreeDico() const override { return lecture.noLemme; }
    nbk::ChaineN Variante() const override { return lemme; }
    bool EstFormeApprochee() const override { return rang == 2; }
    // The lexicon's class, or the search's frequency value once the advanced
    // search set it on its results (MetsFrequenceRecherche).
    int Freq() const override { return frequenceRecherche >= 0 ? frequenceRecherche : lecture.classeFrequence; }
    void MetsFrequenceRecherche(int frequence) { frequenceRecherche = frequence; }
    // The rank of the match: exact, then equal under the options, then near words.
    unsigned char RangTri() const override { return rang; }

    // The lemma.
    nbk::ChaineN DonneForme() const override { return lemme; }

    // The result word of the reading, made by the language's row of the
    // module's factories (FabriquesLangue::motRecherche), else the common one
    // (MotRechercheLexique).
    std::shared_ptr<MotRechercheAvancee> CreeMotRechercheAvancee() const override;
    // The values by which the advanced search matched the reading (the
    // translation kind of a "Traduction" match), which the result words show.
    ValeursParCritere const &ValeursRechercheAvancee() const override { return valeursRecherche; }
    void AjouteValeurRechercheAvancee(nbk::ChaineN critere, ValeurRechercheAvancee valeur)
    {
        valeursRecherche.Ajoute({std::move(critere), std::move(valeur)});
    }

    // ---- The lexicon's reading ----
    nbk::ChaineN const &Lemme() const { return lemme; }
    uint32_t NoLemme() const { return lecture.noLemme; }
    uint32_t NoEntree() const { return lecture.noEntree; }
    lexique::Categorie Categorie() const { return lecture.categorie; }
    uint32_t Traits() const { return lecture.traits; }
    lexique::Region Region() const { return lecture.region; }
    uint8_t ClasseFrequence() const { return lecture.classeFrequence; }
    bool EstApprochee() const { return rang == 2; }
    // A first person only written before an inverted "je" ("aimè" of "aimè-je").
    bool SeulementAvantJe() const { return (lecture.traits & lexique::traits::kAvantJe) != 0; }
    // The sum of the scores of the edits that reached a near word (0 otherwise).
    double Score() const { return score; }
    unsigned char NbErreurs() const { return nbErreurs; }
    // The lexicon the reading comes from (null for a form of no lexicon).
    lexique::Lexique const *LexiqueDeLecture() const { return lexique; }
    // The detected special form's category (kCategFSNul for a dictionary word).
    int CategFormeSpeciale() const { return categFS; }
    void MetsCategFormeSpeciale(int categ) { categFS = categ; }
    // The advanced search's rhyme and syllable criteria, shared by its results,
    // by which the result word reads the phonetic texts that selected the
    // reading (its rhyme values) when it is made.
    std::shared_ptr<recherche::ValeursPhonetiquesRequete const> const &CriteresPhonetiques() const
    {
        return criteresPhonetiques;
    }
    void MetsCriteresPhonetiques(std::shared_ptr<recherche::ValeursPhonetiquesRequete const> criteres,
                                 modules::LanguePhonetique::ClassesRimes const *classes)
    {
        criteresPhonetiques = std::move(criteres);
        classesRimes = classes;
    }
    // The phonetic texts by which the reading met those criteria.
    InfoFormeRechercheAvancee::ValeursParCritere ValeursPhonetiques(ContextePerso const &contexte) const;
    modules::LanguePhonetique::ClassesRimes const *ClassesRimes() const { return classesRimes; }

protected:
    lexique::Lexique::Lecture lecture;
    nbk::ChaineN chaine, lemme, identDico;
    eLangue langue;
    unsigned char rang = 0;
    double score = 0.0;
    unsigned char nbErreurs = 0;
    unsigned short debut = 0, fin = 0, noDecoupage = 0;
    bool parVariante = false, separateurIgnore = false, sousJetons = false;
    int categFS = 0;
    int frequenceRecherche = -1;
    std::vector<unsigned char> flexions;
    lexique::Lexique const *lexique = nullptr;
    std::shared_ptr<recherche::ValeursPhonetiquesRequete const> criteresPhonetiques;
    modules::LanguePhonetique::ClassesRimes const *classesRimes = nullptr;
    ValeursParCritere valeursRecherche;
};

class RechercheDicoLexique : public rdico::InterfaceRechercheDico,
                             public rdico::InterfaceRechercheDicoStructure,
                             public OperateurRechercheAvancee {
public:
    // Opens the lexicon (nbk::exceptions::OuvertureEchouee when it cannot be read,
    // TableNonValide when it is damaged or truncated). The identifier is "FR" or
    // "EN" for the language. recuperation prices the typing errors of near words
    // (null: near words through scored edits only).
    RechercheDicoLexique(UniChemin const &cheminLexique, eLangue langue,
                         nbk::RecuperationForme recuperation = nullptr);
    // Over a lexicon already open (shared with its other readers); transitions,
    // when given, add the language's rewrite rules to the near words' edits.
    RechercheDicoLexique(std::shared_ptr<lexique::Lexique const> lexique, eLangue langue,
                         nbk::RecuperationForme recuperation,
                         std::shared_ptr<TransitionsErreursLexicales const> transitions);
    // The search of a language folder: "lexique.fr.qlx" (or "lexique.en.qlx"),
    // with the recovery priced by "MatricesCout.FR.qmc" and the rewrite rules of
    // "Transitions.FR.qtr" (or .EN.). Throws nbk::exceptions::OuvertureEchouee
    // when a file cannot be read, TableNonValide (or ErreurDeserialisation) when
    // one is damaged or truncated, or when the lexicon is of another language.
    // fichier, when given, is set to each file before it is read: after a throw
    // it names the file at fault. The advanced-search index ("Merlace.10.psi" or
    // "Merlace.10.EN.psi") is opened last and never refuses the folder: without
    // it, or with a damaged one (RaisonIndex says why it was refused), only the criterion
    // "Mot" answers (a refused one is reported by the module's data check).
    static std::shared_ptr<RechercheDicoLexique> OuvreDossierLangue(UniChemin const &dossierLangue, eLangue langue,
                                                                    UniChemin *fichier = nullptr);

    // Near words: how many when MaxMotsATrouver is 0, and the longest text
    // searched. Both searches are bounded by their steps, never by a time:
    // the proposals must not change with the machine's load.
    static constexpr uint64_t kNbProchesParDefaut = 10;
    static constexpr std::size_t kLongueurMaxProche = 64;
    // Under LimiteTemps, the steps of the best-first walk of the scored
    // edits (nbk::AutomateAcycliqueMin::FormesProbabilistesParCout).
    static constexpr uint64_t kPasMaxProchesChronometres = 30000;
    ~RechercheDicoLexique() override;

    lexique::Lexique const &Lexique() const { return *lexique; }
    // The language's cost matrices and rewrite rules of a search opened on a
    // language folder; null otherwise.
    typInfoErreurMatriceCout const *MatricesCout() const { return matrices.get(); }
    TransitionsErreursLexicales const *Transitions() const { return transitions.get(); }
    eLangue Langue() const { return langue; }

    // ---- rdico::InterfaceRechercheDico ----
    nbk::ChaineN DonneIdentDico() const override { return identDico; }
    uint32_t DonneMasqueLangues() const override;
    bool EstDicoMerlace() const override { return true; }
    void DonneMots(nbk::ChaineN const &texte, TableOptions const &options, rdico::ListeInfoFormes &resultats,
                   rdico::DelegueInterruptionRecherche *delegue) override;
    // The numbers are entry numbers (the forms' DonneNoMot): each gives the
    // readings of its entry, the lemma's own form first; nothing for a number
    // without entry.
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &nos, nbk::ListeT<rdico::ListeInfoFormes> &formes,
                         rdico::InterfaceRechercheDicoStructure *structure,
                         rdico::DelegueInterruptionRecherche *delegue) override;
    void DonneMotsCommencant(nbk::ChaineN const &texte, TableOptions const &options,
                             rdico::ListeInfoFormes &resultats, rdico::DelegueInterruptionRecherche *delegue) override;
    void DonneMotsAvecJoker(nbk::ChaineN const &motif, TableOptions const &options,
                            rdico::ListeInfoFormes &resultats, rdico::DelegueInterruptionRecherche *delegue) override;
    void DonneMotsAnagrammes(nbk::ChaineN const &texte, TableOptions const &options,
                             rdico::ListeInfoFormes &resultats, rdico::DelegueInterruptionRecherche *delegue) override;
    // The entries whose precompiled translations give the word of the key, when
    // the key names the other language's main dictionary and the module gave
    // the look-up (MetsTraductionsInverses); each as its entry's own form.
    void DonneMotsAyantCommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &cle,
                                       nbk::ListeT<rdico::ResultatAyantCommeTraduction> &resultats,
                                       rdico::DelegueInterruptionRecherche *delegue) const override;
    // Given once, before the search is shared: the entries of this language
    // whose translations hold a word of the dictionary identDico.
    using EntreesAyantCommeTraduction = std::function<std::vector<uint32_t>(uint32_t noMot)>;
    void MetsTraductionsInverses(nbk::ChaineN identDico, EntreesAyantCommeTraduction fonction);
    // Given once, before the search is shared: the language's sound classes,
    // by which the results' rhymes tell their vowels (null: no richness).
    void MetsClassesRimes(modules::LanguePhonetique::ClassesRimes const *classes) { classesRimes = classes; }
    // Given once, before the search is shared: the module's pronunciations, from
    // which the results of a rhyme or syllable criterion read their
    // transcriptions (none: those results carry no phonetic text).
    void MetsPrononciations(PrononciationsDeForme fonction) { prononciations = std::move(fonction); }
    // No advanced-search index object: the lexicon's search is one object
    // serving every personal context, an index object is bound to one context,
    // and the loan is asked with no context to bind it to. Its callers fall
    // back on the search itself: a word named by its number alone is found from
    // its entries (DonneMotPourNos), the form keys are the pairs' own, and the
    // result words carry their values from the lexicon (MotRechercheLexique).
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return nullptr; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}

    // ---- Advanced search ----
    // Opens the index of the lexicon; on failure keeps the reason and no index;
    // a missing file leaves no index and no reason.
    void OuvreIndex(UniChemin const &chemin);
    // Over an index read from bytes the caller keeps alive (tests).
    void MetsIndex(std::unique_ptr<IndexRechercheLexique> index);
    IndexRechercheLexique const *Index() const { return index.get(); }
    // Why the index file was refused; empty when it is open or absent.
    UniChaine const &RaisonIndex() const { return raisonIndex; }
    // The words the query selects, each (form, entry) pair as the reading of
    // that entry on that form, a word-only pair as its entry's own form; at
    // most MaxMotsATrouver results (kNbMaxResultatsRecherche when 0), so that a
    // query selecting the whole dictionary ends within bounds. Stops when the
    // delegate says so.
    static constexpr uint64_t kNbMaxResultatsRecherche = 100000;
    void DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                       TableOptions const &options, rdico::ListeInfoFormes &resultats,
                                       rdico::DelegueInterruptionRecherche *delegue) override;
    // "Mot" (every word operator over the forms automaton, anagrams included)
    // always; "Traduction" of a word of the other language's main dictionary
    // (or of a text, by the other language's spellings) from the index's
    // tables, else when the module gave the translations
    // (MetsTraductionsInverses); with the index, "CategorieGrammaticale",
    // "NombreDeLettres", "Frequence", "Genre", "Nombre", "Region",
    // "MotCompose", "Definition", "Domaine", "NombreDeSyllabes" and "Rime"
    // (TablesPhonetiques.h). Any other
    // criterion, or one whose stored list is damaged, adds nothing.
    void ExecuteRequeteSimple(CritereSimpleRechercheAvancee const &critere, ConteneurPaireNoFormeNoMot &conteneur,
                              rdico::DelegueInterruptionRecherche *interruption) override;
    // Met against a word set, the (form, word) tables give only the pairs of
    // its words: "adjectives of 7 letters or more" reads the letter tables'
    // pairs of adjectives alone.
    void ExecuteRequeteSimpleContre(CritereSimpleRechercheAvancee const &critere, ConteneurPaireNoFormeNoMot &conteneur,
                                    ConteneurPaireNoFormeNoMot const &rencontre,
                                    rdico::DelegueInterruptionRecherche *interruption) override;
    // "Mot" always, "Traduction" with the module's translations, any other
    // criterion when the index holds a table for it.
    bool ADesDonneesPour(UniChaine const &identCritere) const override;
    // The pairs of every entry of form noForme, ranked as the index ranks them.
    void AjoutePairesPourForme(uint32_t noForme, nbk::ChaineN const &forme, ConteneurPaireNoFormeNoMot &conteneur) const;

    // ---- rdico::InterfaceRechercheDicoStructure ----
    // The recovery of unknown words given at construction.
    nbk::RecuperationForme DonneFonctionRecuperation() override;
    nbk::AutomateAcycliqueMin *DonneAutomateMots() override;
    // No separator automaton nor sequence tree: the lexicon holds no multi-word
    // sequences of atoms.
    nbk::AutomateAcycliqueMin *DonneAutomateSeparateurs() override { return nullptr; }
    rdico::ArbreSequencesAtomes *DonneArbreSequences() override { return nullptr; }
    // The standard detector's forms (e-mail addresses, URLs, paths, postal codes).
    rdico::DetectionFormesSpeciales *DetecteFormesSpeciales(nbk::ChaineN const &texte,
                                                            nbk::ListeT<uint64_t> const &bornes) override;
    // A dictionary form spelling the special form's text, of category "autre",
    // positioned on it, marked with its special-form category.
    std::shared_ptr<rdico::InfoFormeDico> DonneInfoFormeSpeciale(nbk::ChaineN const &texte,
                                                                 rdico::FormeSpecialeDetectee const &forme) override;

protected:
    // Makes the dictionary form of one reading; a module's own forms override it.
    virtual std::shared_ptr<FormeDicoLexique> CreeForme(lexique::Lexique::Lecture const &lecture, unsigned char rang,
                                                        double score, lexique::Lexique const *lexique) const;

private:
    struct Reglage;
    using ListeFormes = nbk::AutomateAcycliqueMin::ListeFormes;
    // Turns automaton forms into dictionary forms under the options' filters, at
    // most reglage.maximum forms; stops between forms when the delegate says so.
    void Ajoute(ListeFormes const &trouvees, nbk::ChaineN const &cherche, Reglage const &reglage,
                rdico::ListeInfoFormes &resultats, rdico::DelegueInterruptionRecherche *delegue) const;

    // A simple criterion's pairs; mots, when given, holds the only entries
    // whose pairs the (form, word) tables need give.
    void ExecuteCritere(CritereSimpleRechercheAvancee const &critere, ConteneurPaireNoFormeNoMot &conteneur,
                        std::vector<bool> const *mots, rdico::DelegueInterruptionRecherche *interruption);

    // Near words of a text no form equals, best first.
    void AjouteFormesProches(nbk::ChaineN const &texte, TableOptions const &options, Reglage const &reglage,
                             rdico::ListeInfoFormes &resultats, rdico::DelegueInterruptionRecherche *delegue) const;

    std::shared_ptr<lexique::Lexique const> lexique;
    eLangue langue;
    nbk::ChaineN identDico;
    nbk::RecuperationForme recuperation = nullptr;
    std::shared_ptr<TransitionsErreursLexicales const> transitions;
    std::shared_ptr<typInfoErreurMatriceCout const> matrices;
    nbk::ChaineN identDicoTraductions;
    EntreesAyantCommeTraduction traductionsInverses;
    modules::LanguePhonetique::ClassesRimes const *classesRimes = nullptr;
    PrononciationsDeForme prononciations;
    std::unique_ptr<IndexRechercheLexique> index;
    UniChaine raisonIndex;
    unsigned nbBitsNoForme = 1;
};

} // namespace recherche
