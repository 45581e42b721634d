#pragma once

// The module object of a real language module (French or English): what the
// engine asks of a language, answered from the module's files in its language
// folder (<installation>/LingFR for the French plug-in in LingFR/Bin64). One
// object per plug-in, living as long as the process.
//
// The lexicon is opened once, by the data check (or on first use), and stays
// read-only and memory-mapped; every context and thread shares it and the
// main-dictionary search over it.

#include <memory>
#include <mutex>
#include <string>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChemin.h"
#include "modules/common/module/GuidesModule.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/engine/LibparlanceAbs.h"

namespace phonetique {
class FichierPhonetique;
} // namespace phonetique
namespace defloc {
class IndexDefLoc;
} // namespace defloc

namespace modules {
class VariantesLexique;
class ResumesDicosModule;
} // namespace modules
namespace lexique {
class Lexique;
class SequencesCategories;
}
namespace rdico {
class InterfaceRechercheDico;
}
class TransitionsErreursLexicales;
class DicoHistorique;
struct typInfoErreurMatriceCout;
class CtrlCombiPub;
class DonneesHomophones;

namespace multilingue {
class DonneesDefinitionsMLCommun;
}

namespace rdicophon {
class GenerateurPhonetique;
} // namespace rdicophon
namespace dicophono {
class IndexDicoPhonetique;
} // namespace dicophono

namespace modules {

class DonneesDicosModule;
class PrononciationsLexique;

// The module's file locations: its language folder, found from the plug-in.
class EmplacementModule : public EmplacementFichiers {
public:
    EmplacementModule(eLangue langue, UniChemin dossierLangue);
    UniChemin DonneCheminDeBaseLangue() override { return dossier; }
    // "fr" or "en".
    UniChemin DonneNomDossierLangue() override;

private:
    eLangue langue;
    UniChemin dossier;
};

class ModuleLangue : public LibparlanceAbs {
public:
    // dossierLangue: the module's language folder; nothing is read before the
    // data check or the first use.
    ModuleLangue(eLangue langue, UniChemin dossierLangue);
    ~ModuleLangue() override;

    // ---- The module's data, for its own machinery ----
    // The lexicon of the language, opened on first use; null when it cannot be
    // opened (the data check then fails).
    lexique::Lexique const *DonneLexique();
    // The main-dictionary search over the lexicon, shared by every context and
    // thread; null when the lexicon cannot be opened.
    std::shared_ptr<rdico::InterfaceRechercheDico> DonneRecherche();
    // The path of one of the module's data files in its language folder.
    UniChemin CheminFichier(std::u16string_view nom) const;
    // The cost matrices of typing errors and the lexical error transitions of
    // the language, for the recovery of unknown words; null when the data
    // cannot be opened.
    typInfoErreurMatriceCout const *DonneMatricesCout();
    TransitionsErreursLexicales const *DonneTransitions();
    // Why the data check failed (the file and the reader's reason); empty when
    // it passed or was not made.
    UniChaine RaisonEchecDonnees();
    // The dictionary data (senses, synonyms, translations, definitions), opened
    // with the lexicon; null when the lexicon cannot be opened. Each work is
    // null when its file is missing or damaged (Rapport says which).
    DonneesDicosModule const *DonneDicos();
    // The English definitions; null for French and when the file is missing.
    multilingue::DonneesDefinitionsMLCommun *DonneDefinitions();
    // The counts of category sequences of the grammar's reading choice
    // ("sequences.fr.qsc", French only), opened with the lexicon; null when
    // the file is missing or damaged: the grammar then chooses by its context
    // rules alone.
    lexique::SequencesCategories const *DonneSequencesCategories();
    // The spelling variants the lexicon holds side by side, made once with
    // the lexicon; null when the lexicon cannot be opened.
    modules::VariantesLexique const *DonneVariantes();
    // The module's data files, in the order they are checked.
    static constexpr char16_t const *kFichiersFR[] = {u"lexique.fr.qlx", u"MatricesCout.FR.qmc", u"Transitions.FR.qtr"};
    static constexpr char16_t const *kFichiersEN[] = {u"lexique.en.qlx", u"MatricesCout.EN.qmc", u"Transitions.EN.qtr"};

    // ---- Identity and life cycle ----
    eLangue DonneLangue() override { return langue; }
    bool EstUtilisable() override { return true; }
    void InitialiseContextePerso(ContextePerso &contexte, bool option) override;
    // Both open the module's data (once).
    void Initialise(ContextePerso &contexte, bool option) override;
    void PreChargement(ContextePerso const &contexte) override;
    // Gives the context the module's settings object and main-dictionary search
    // (once each per context).
    void PrendsContextePerso(ContextePerso &contexte) override;
    // True when every data file of the module opens and its header matches
    // (format, version, and for the lexicon the module's language); otherwise
    // false with the caller's code (400) left in erreur and the reason logged.
    // A dictionary data file or the category sequences that are missing or
    // damaged are logged and their work left out: the module is still accepted.
    bool VerifieDonnees(ContextePerso &contexte, libparlance::ErreurChargement &erreur) override;
    void RechargeFichiersSurDisque() override;
    void Finalise() override;
    void FinaliseFermetureInterface() override;

    // ---- Prisms (PrismesModule.h) ----
    // The categories of the words and the tenses of the verbs.
    void AjoutePrismes(ArborescencePrisme &arborescence) override;
    Filtre const *FiltrePourIdPrisme(IdPrisme id) override;

    // ---- Dictionary data (DonneesDicosModule.h) ----
    DonneesSynonymes const *DonneDonneesSynonymes() override;
    DonneesMotNoSens const *DonneDonneesMotNoSens() override;
    // The precompiled translations of the module's file and the inflection
    // interface over the lexicon; the neutral services without the lexicon.
    ServicesTraduction &DonneServicesTraduction() override;

    // ---- File locations ----
    EmplacementFichiers *DonneEmplacementFichiers() override { return &emplacement; }
    UniChemin DonneCheminGuides() override;
    UniChemin DonneCheminRessourcesGuides() override;
    // "Ressources" of the language's folder.
    UniChemin DonneCheminRessources() override;

    // ---- Guides and usage marks (GuidesModule.h) ----
    ArborescenceGuide *DonneArborescenceGuide() override;
    RechercheGuidesPropositions *DonneRechercheGuidesPropositions() override;
    void RemplisMarque(ContextePerso const &contexte, XMLGenerateurOuvrageImpl::Marque &marque,
                       uint16_t code) override;

    // ---- Analysis and the lexical interface ----
    AnalyseurAbs *CreeAnalyseur(ContextePerso const &contexte) override;
    InterfaceRovavoImpl *CreeInterfaceRovavo(ContextePerso const &contexte, InterfaceRovavoML *proprietaire) override;
    UniChaine DonneCategPourEntreposageExterne(UniChaine const &categ) override { return categ; }
    // Near words by the search's edit cost, then frequency
    // (recherche/ComparateurFormesLexique.h).
    std::shared_ptr<rdico::CompareInfoFormeDico> CreeComparateurInfoFormeDico(
        ContextePerso const &contexte, rdico::CompareInfoFormeDico const &parent) override;

    // ---- Personal dictionaries (the language's description, from the table) ----
    void AjouteStructuresDicosPerso(rdico::StructuresDicosPerso &structures) override;
    std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> CreeInfoFormeCanoniqueDicoPerso() override;
    std::shared_ptr<rdico::InfoFormeDicoPerso> CreeInfoFormeDicoPerso() override;
    // The form of a personal word with its lexicon category, gender and number
    // (dicoperso/FormeDicoPersoModule.h).
    std::shared_ptr<rdico::InfoFormeDico> CreeInfoFormeDico(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &entree,
                                                            nbk::ChaineN const &forme) override;
    std::shared_ptr<rdico::InfoFormeDico>
    CreeInfoFormeDicoPourFlexion(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &entree,
                                 nbk::ChaineN const &forme, rdico::InfoFormeFlechieDicoPerso const *flexion) override;
    // Near words of personal dictionaries priced like the main dictionary's.
    nbk::RecuperationForme DonneRecuperation() override;
    nbk::ChaineN DonneDefinitionGenerique(nbk::ChaineN const &forme) override;
    // Glossaries of the language read their words as personal words of it
    // (dicoperso/GlossaireModule.h).
    std::unique_ptr<rdico::RechercheDicoGlossairePourLangue> DonneRechercheGlossairePourLangue() override;

    // ---- Combinations ----
    // The language's combinations controller, made once when the language
    // folder holds "Combi" and the language has combination content; null (with
    // a log line) otherwise, the module staying usable.
    CtrlCombi const *DonneCtrlCombi() override;
    // The spellings the context prefers: "trad" (or "rect") for French; for
    // English the variety of the context's region ("usa", "uk", "canada").
    nbk::ChaineN DonneRegionGraphies(ContextePerso const &contexte) override;

    // ---- Phonetics ----
    // The staged phonetic file of the language (phonetique.<langue>.qph), opened
    // once; null, with a log line, when it is missing or refused: the phonetic
    // search is then off and the module stays usable.
    phonetique::FichierPhonetique const *DonneFichierPhonetique();
    // The dictionary's pronunciations of the words (Merlace.11.psi,
    // Merlace.11.EN.psi) and their homophones (Merlace.26.FR.psi,
    // Merlace.26.EN.psi), each opened once; null, with a log line, when the file
    // is missing or refused: only that feature is then off.
    PrononciationsLexique const *DonnePrononciations();
    DonneesHomophones const *DonneHomophones();
    // The phonetic services of the language (regions, converters,
    // syllabation), made once from the language's row of the table of
    // factories; null for a language without it.
    dicophono::UtilitairePhonetique *DonneServicesPhonetiques() override;

private:
    struct Donnees;
    // Opens every data file once; on the first failure keeps nothing but the
    // reason.
    Donnees const &Ouvre();
    void OuvreSequences(Donnees &d, UniChemin const &dossier);

    eLangue langue;
    EmplacementModule emplacement;
    std::once_flag ouverture;
    std::unique_ptr<Donnees> donnees;
    std::unique_ptr<GuidesModule> guidesModule;
    std::once_flag ouvertureCombi;
    std::unique_ptr<CtrlCombiPub> ctrlCombi;
    std::once_flag ouverturePhonetique;
    std::unique_ptr<phonetique::FichierPhonetique> fichierPhonetique;
    std::once_flag ouverturePrononciations;
    std::unique_ptr<PrononciationsLexique> prononciations;
    std::once_flag ouvertureHomophones;
    std::unique_ptr<DonneesHomophones> homophones;
    std::once_flag creationServicesPhonetiques;
    std::unique_ptr<dicophono::UtilitairePhonetique> servicesPhonetiques;
    std::once_flag creationVariantes;
    std::unique_ptr<modules::VariantesLexique> variantes;

public:
    // The texts of the user's personal alerts whose trigger is the word (its
    // entry), in the word's language: what the corrector would raise on it
    // were it not silenced. Each alert gives its explanation, or its title
    // when it has none; a text is given once.
    void DonneAlertesMotTu(ContextePerso const &contexte, MotResultatImpl *mot,
                           std::vector<nbk::ChaineN> &alertes) override;
    // The pronunciation guesser of the language over its trained data
    // (Merlace.11-1.psi, Merlace.11-1.EN.psi), made once; null, with a log line,
    // when the file is missing or refused: only the guessing is then off.
    std::shared_ptr<rdicophon::GenerateurPhonetique> DonneGenerateurPhonetique();
    // The language's syllabation, that of its phonetic services.
    dicophono::Syllabation *DonneSyllabation() override;
    // The dictionary's phonetic index (Merlace.11.psi, Merlace.11.EN.psi) as the
    // engine's index reads it, opened once; null, with a log line, when the
    // file is missing or refused.
    dicophono::IndexDicoPhonetique const *DonneIndexDicoPhonetique();
    // The dictionary summaries of the words (Merlace.08.psi), opened once;
    // null, with a log line, when the file is missing or refused: the words
    // then have no summaries.
    ResumesDicosModule *DonneResumesDicos();
    // The etymology dictionary (Merlace.02.psi, Merlace.02.EN.psi) and the
    // historical dictionary (Merlace.05.psi) of the language folder, each
    // opened once; null, with a log line, when the file is missing or refused.
    // No such data is installed: the history work is then not offered.
    diacro::DicoDiacro *DonneDicoDiacro() override;
    DicoHistorique const *DonneDicoHistorique();

private:
    std::once_flag ouvertureDicoDiacro;
    std::unique_ptr<diacro::DicoDiacro> dicoDiacro;
    std::once_flag ouvertureDicoHistorique;
    std::unique_ptr<DicoHistorique> dicoHistorique;
    std::once_flag ouvertureResumes;
    std::unique_ptr<ResumesDicosModule> resumesDicos;
    std::once_flag creationGenerateurPhonetique;
    std::shared_ptr<rdicophon::GenerateurPhonetique> generateurPhonetique;
    std::once_flag ouvertureIndexDicoPhonetique;
    std::unique_ptr<dicophono::IndexDicoPhonetique> indexDicoPhonetique;

public:
    // The index of definitions and locutions (Merlace.07.psi,
    // Merlace.07.EN.psi), opened once and checked against the lexicon; null,
    // with a log line, when it is missing or refused: the multi-word search
    // then finds nothing through it.
    defloc::IndexDefLoc const *DonneIndexDefLoc();

private:
    std::once_flag ouvertureIndexDefLoc;
    std::unique_ptr<defloc::IndexDefLoc> indexDefLoc;
};

// The language folder of the plug-in holding adresse (a function of the
// plug-in): the folder above its Bin64 folder; empty when not found.
UniChemin DossierLangueDuModule(void const *adresse);

} // namespace modules
