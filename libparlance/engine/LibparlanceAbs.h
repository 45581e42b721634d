#pragma once

// The module object a language module hands over through its "PreteLibparlance"
// export: the engine does all its language-specific work through it. The module
// owns the object for the life of the process; the engine never deletes it.
// Only the operations the engine calls so far are declared; each later
// subsystem adds the ones it calls.
//
// A module is a plug-in exporting, as extern "C":
//   uint32_t VersionLibparlance();   // must equal the engine's raw version
//   LibparlanceAbs *PreteLibparlance();

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/ErreurChargement.h"
#include "libparlance/engine/MotsMarquesOuvrage.h"

class ContextePerso;
class EmplacementFichiers;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;
class InterfaceRovavoML;
namespace rdico {
class CompareInfoFormeDico;
class InfoFormeCanoniqueDicoPerso;
class InfoFormeDico;
class InfoFormeDicoPerso;
class InfoFormeFlechieDicoPerso;
class StructuresDicosPerso;
class RechercheDicoGlossairePourLangue;
} // namespace rdico
namespace dicophono {
class UtilitairePhonetique;
class Syllabation;
}
namespace diacro {
class DicoDiacro;
} // namespace diacro
class ServicesTraduction;
class StructureTraduction;
class DonneesMotNoSens;
class AnalyseurAbs;
class CtrlCombi;
class ArborescencePrisme;
class ChaineLocalisable;
class Filtre;
class MotResultatImpl;
class IdArticle;
class IdPrisme;
class RechercheGuidesPropositions;
class DonneesProximites;
class DonneesSynonymes;
class UniChaineFormatee;
class ArborescenceGuide;
class ServiceSegments;

class LIBPARLANCE_EXPORT LibparlanceAbs {
public:
    LibparlanceAbs() = default;
    LibparlanceAbs(LibparlanceAbs const &) = delete;
    LibparlanceAbs &operator=(LibparlanceAbs const &) = delete;
    virtual ~LibparlanceAbs();

    // The module's part of the first initialisation step of a context, once per
    // context.
    virtual void InitialiseContextePerso(ContextePerso &contexte, bool option) = 0;
    // Right after the module is accepted, with the module option of InitLib.
    virtual void Initialise(ContextePerso &contexte, bool option) = 0;
    virtual UniChemin DonneCheminGuides() = 0;
    virtual UniChemin DonneCheminRessourcesGuides() = 0;
    // The module's file locations, owned by the module.
    virtual EmplacementFichiers *DonneEmplacementFichiers() = 0;
    // False refuses the module at load (code 400).
    virtual bool EstUtilisable() = 0;
    virtual void Finalise() = 0;
    // The interface closes: the last window is gone.
    virtual void FinaliseFermetureInterface() = 0;
    // Right after the module is accepted, before Initialise; for every new context.
    virtual void PrendsContextePerso(ContextePerso &contexte) = 0;
    // The registry trusts it for every look-up by language.
    virtual eLangue DonneLangue() = 0;
    // The module's own order of the dictionary forms of its language, for one
    // comparator of the engine (the parent, whose searched word and options it may
    // read) in one context; it must not call the parent's operator(). Empty when the
    // module keeps the engine's order, which is the default.
    virtual std::shared_ptr<rdico::CompareInfoFormeDico>
    CreeComparateurInfoFormeDico(ContextePerso const &contexte, rdico::CompareInfoFormeDico const &parent);
    // Checks the module's data; on false the failure code is left in erreur
    // (preset to 400 by the caller).
    virtual bool VerifieDonnees(ContextePerso &contexte, libparlance::ErreurChargement &erreur) = 0;
    // The queued refresh of the module's data files (on a worker thread).
    virtual void RechargeFichiersSurDisque() = 0;
    // A new lexical interface of the module's language, owned by the caller; with a
    // null owner the standalone interface of a one-language installation, else a
    // per-language interface of the multilingual one.
    virtual InterfaceRovavoImpl *CreeInterfaceRovavo(ContextePerso const &contexte, InterfaceRovavoML *proprietaire) = 0;
    // The category text under which words of a category are stored outside the engine.
    virtual UniChaine DonneCategPourEntreposageExterne(UniChaine const &categ) = 0;
    // Builds the module's shared tables ahead of the first analysis
    // (libparlance::PreChargement, for each module in load order). A module with
    // nothing to build keeps this empty one.
    virtual void PreChargement(ContextePerso const &contexte);
    // Appends the word results of the silenced words of the oldest profile file
    // ("Profil.pfl" in the personal files folder); the caller owns and destroys
    // them. Only a module that knows that file's format reads it: by default
    // nothing is appended.
    virtual void ImporteMotsTusPreQ9(ContextePerso const &contexte, std::list<InterfaceRovavo_MotResultat *> &mots);
    // The module's etymology reader, created with its data file and owned by the
    // module; null for a module without etymology data.
    virtual diacro::DicoDiacro *DonneDicoDiacro() { return nullptr; }
    // The module's translation services, owned by the module. A module without
    // translations keeps the neutral ones: no precompiled translation, empty forms.
    virtual ServicesTraduction &DonneServicesTraduction();
    // The region code with which the regional written forms of a stored text are
    // chosen for a context. Empty by default: the first written form of each block.
    virtual nbk::ChaineN DonneRegionGraphies(ContextePerso const &contexte);
    // The translation of an article's headword into a word the article names
    // (a word of its third list of homographs), owned by the caller; null when the
    // module has none for it (the default).
    virtual std::unique_ptr<StructureTraduction> CreeTraductionMot(ContextePerso const &contexte,
                                                                   ouvrage::MotHomographePourLien const &mot);
    // The folder of the language's resources (images, sounds) that article links
    // name by a relative path; empty by default (no resource).
    virtual UniChemin DonneCheminRessources();
    // Fills the display mark of a mark code for a context. A module without marks
    // keeps the default, which leaves the mark hidden.
    virtual void RemplisMarque(ContextePerso const &contexte, ouvrage::InfoMarque &marque,
                               uint16_t code);
    // A new sentence analyser working under the context, owned by the caller; one
    // is made per analysis thread. A module that analyses nothing answers null,
    // and its segments get results without analysis trees.
    virtual AnalyseurAbs *CreeAnalyseur(ContextePerso const &contexte);
    // The combinations controller of the module's language, owned by the module;
    // null (the default) when the module has no combinations data.
    virtual CtrlCombi const *DonneCtrlCombi() { return nullptr; }
    // ---- The module's own prisms (sources 1 French, 2 English) ----
    // Called once, while the shared prism tree is first built, for each module in
    // load order: the module adds its prisms under the common ones
    // (AjouteRelation), may reorder them (DeplaceEnfantAvant) and may name the
    // agreement prism. A module without prisms adds nothing.
    virtual void AjoutePrismes(ArborescencePrisme &arborescence);
    // The module's record of one of its own prism identifiers, living as long as
    // the module; null for an identifier it does not know (the default).
    virtual Filtre const *FiltrePourIdPrisme(IdPrisme id);
    // The explanation of one of the module's own prisms; empty by default.
    virtual ChaineLocalisable DonneExplicationFiltre(Filtre const *filtre);
    // The language-guide article explaining a prism in the module's language; an
    // empty article (number 0) by default.
    virtual IdArticle DonneArticleGuidesPourFiltre(IdPrisme id);
    // The alert texts of a word the user silenced, shown in its tooltip; none
    // by default.
    virtual void DonneAlertesMotTu(ContextePerso const &contexte, MotResultatImpl *mot,
                                   std::vector<nbk::ChaineN> &alertes);
    // The guide-article search of the module's language, owned by the module;
    // null (the default) for a module without guides.
    virtual RechercheGuidesPropositions *DonneRechercheGuidesPropositions() { return nullptr; }
    // The module's word-to-senses data, through which a word reaches the
    // translation records of its senses; owned by the module, null (the
    // default) for a module without multilingual senses.
    virtual DonneesMotNoSens const *DonneDonneesMotNoSens() { return nullptr; }
    // A new language searcher for a glossary of the module's language, owned by
    // the glossary that receives it; null (no glossary of the language can be
    // opened) by default.
    virtual std::unique_ptr<rdico::RechercheDicoGlossairePourLangue> DonneRechercheGlossairePourLangue();
    // ---- Synonyms that can take a word's place ----
    // The module's synonyms data and word-proximity data, owned by the module;
    // null (the default) for a module without them.
    virtual DonneesSynonymes const *DonneDonneesSynonymes() { return nullptr; }
    virtual DonneesProximites const *DonneProximites() { return nullptr; }
    // The text of the usage marks of a synonym entry, full (style 2) or
    // abbreviated (style 3); empty by default.
    virtual UniChaineFormatee DonneMarquesXML(ContextePerso const &contexte, nbk::ListeC<uint16_t> const &marques,
                                              bool drapeau, int style);
    // The guide tree of the module's language, owned by the module; null (the
    // default) for a module without guides.
    virtual ArborescenceGuide *DonneArborescenceGuide() { return nullptr; }
    // The module's neural corrector, owned by the module; null (the default) for
    // a module without one.
    virtual ServiceSegments *DonneServiceSegments() { return nullptr; }
    // The phonetic services of the module's language, owned by the module; null
    // for a module that has none.
    virtual dicophono::UtilitairePhonetique *DonneServicesPhonetiques() { return nullptr; }
    // ---- Personal dictionaries ----
    // Called once, while the shared personal-dictionary description is built, for
    // each module in load order: the module adds its language, categories, panels,
    // attributes and exchange tags. A module without personal dictionaries adds
    // nothing.
    virtual void AjouteStructuresDicosPerso(rdico::StructuresDicosPerso &structures);
    // A new, empty entry of the module's language; empty (the default) when the
    // module makes none, and the engine then keeps the entry inert.
    virtual std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> CreeInfoFormeCanoniqueDicoPerso();
    // A new, empty word record (the light record a personal dictionary keeps for
    // each entry) of the module's language; empty (the default) when the module
    // makes none, and the engine then asks an entry of the language for one.
    virtual std::shared_ptr<rdico::InfoFormeDicoPerso> CreeInfoFormeDicoPerso();
    // The dictionary form of a personal entry found through one of its forms
    // (the canonical form or one of its inflected forms) in the module's
    // language, carrying what the corrector reads of a form (category, gender,
    // number, tense). With ...PourFlexion the inflected form is named (null for
    // the canonical form). Empty (the default): the entry gives no form in the
    // language, so the searches of the personal dictionaries find nothing there.
    virtual std::shared_ptr<rdico::InfoFormeDico>
    CreeInfoFormeDico(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &entree, nbk::ChaineN const &forme);
    // Converts the personal dictionary of the earlier file format at source
    // into a dictionary of the current format at destination; false when the
    // module converts nothing (the default), the destination then untouched.
    virtual bool ConvertisDicoPersoPreQ8(ContextePerso const &contexte, UniChemin const &source,
                                         UniChemin const &destination);
    virtual std::shared_ptr<rdico::InfoFormeDico>
    CreeInfoFormeDicoPourFlexion(std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> const &entree,
                                 nbk::ChaineN const &forme, rdico::InfoFormeFlechieDicoPerso const *flexion);
    // The recovery with which the personal dictionaries find the module's words
    // typed with errors (near words priced like the main dictionary's); null
    // (the default): they find words only as they are written.
    virtual nbk::RecuperationForme DonneRecuperation();
    // The definition a new personal word of the module's language starts with,
    // made from its form; the form itself by default, nothing for no form.
    virtual nbk::ChaineN DonneDefinitionGenerique(nbk::ChaineN const &forme);
    // ---- Advanced-search queries ----
    // The inflection numbers of a word saved with a query, rewritten in place just
    // before they are written, and just after they are read back (with the word's
    // category number). Our inflection numbers are the lexicon's feature bits, the
    // same in every version: the default keeps them as they are.
    virtual void ConvertisFlexionsPourSauvegarde(nbk::ListeC<unsigned char> &flexions);
    virtual void ConvertisFlexionsLues(nbk::ListeC<unsigned char> &flexions, unsigned int noCategorie);
    // ---- Syllabation ----
    // The syllabation of the module's language (the advanced search's
    // syllables, syllabified transcriptions and rhymes), owned by the module;
    // null for a module that has none.
    virtual dicophono::Syllabation *DonneSyllabation() { return nullptr; }
};
