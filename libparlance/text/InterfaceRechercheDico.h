#pragma once

// A dictionary as its searches see it: the search interface, which turns entry
// numbers into dictionary forms, and its structure, which gives the dictionary's
// two automata of lexical units (atoms: words in one, separators and punctuation in
// the other), its prefix tree of atom sequences and the detection of special forms
// (dates, numbers and the like). Implemented by the language modules; each
// subsystem adds the operations it calls.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/types/DelegueInterruptionRecherche.h"
#include "libparlance/types/SerialiseurListeNoAtomes.h"
#include "libparlance/text/ArbrePrefixeSurDisque.h"
#include "libparlance/types/ValeursLexicales.h"

namespace nbk {
class ChaineN;
} // namespace nbk

class CritereRechercheAvancee;
class IndexRechercheAvancee;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;

class LibparlanceAbs;
class InterfaceRovavoML;
class XMLGenerateurOuvrageImpl;
enum class eLangue : int32_t;

namespace rdico {

// The kind of article a dictionary is asked to generate for one of its words.
enum eTypeGenerateur : int32_t {
    kGenerateurDefinitions = 0,
};

class InfoFormeDico;
struct ResultatAyantCommeTraduction;
// One special form found in a text, as the special-forms detection describes it.
class FormeSpecialeDetectee;

using ArbreSequencesAtomes = nbk::ArbrePrefixeSurDisque<unsigned int, nbk::ListeC<unsigned int>, SerialiseurListeNoAtomes>;
using ListeInfoFormes = nbk::ListeT<std::shared_ptr<InfoFormeDico>>;

// What a special-forms detection found; owned by whoever asked for it.
class LIBPARLANCE_EXPORT DetectionFormesSpeciales {
public:
    virtual ~DetectionFormesSpeciales();
    // The forms found, in the order of the text; owned by the detection.
    virtual std::vector<FormeSpecialeDetectee const *> const &DonneFormesDetectees() const = 0;
};

class LIBPARLANCE_EXPORT InterfaceRechercheDicoStructure {
public:
    virtual ~InterfaceRechercheDicoStructure();
    // The recovery function of error-tolerant searches, or null.
    virtual nbk::RecuperationForme DonneFonctionRecuperation() = 0;
    virtual nbk::AutomateAcycliqueMin *DonneAutomateMots() = 0;
    virtual nbk::AutomateAcycliqueMin *DonneAutomateSeparateurs() = 0;
    virtual ArbreSequencesAtomes *DonneArbreSequences() = 0;
    virtual std::shared_ptr<InfoFormeDico> DonneInfoFormeSpeciale(nbk::ChaineN const &texte,
                                                                  FormeSpecialeDetectee const &forme) = 0;
    // A new detection owned by the caller, or null when the dictionary detects none.
    virtual DetectionFormesSpeciales *DetecteFormesSpeciales(nbk::ChaineN const &texte,
                                                             nbk::ListeT<uint64_t> const &bornes) = 0;
};

class LIBPARLANCE_EXPORT InterfaceRechercheDico {
public:
    // Option keys (rdico:: constants) to values; boolean options hold 0 or 1.
    using TableOptions = nbk::TableTriee<UniChaine, uint64_t>;
    using ListeChaines = nbk::ListeT<nbk::ChaineN>;

    virtual ~InterfaceRechercheDico();
    // Appends to formes, for each entry number in order, the list of its forms.
    virtual void DonneMotPourNos(nbk::ListeT<unsigned int> const &nos, nbk::ListeT<ListeInfoFormes> &formes,
                                 InterfaceRechercheDicoStructure *structure,
                                 DelegueInterruptionRecherche *delegue) = 0;

    // The identifier of the dictionary ("FR" and "EN" for the main ones); the
    // manager finds a dictionary by it.
    virtual nbk::ChaineN DonneIdentDico() const;
    // The languages of its words: bit 1 << eLangue for each (2 French, 4 English).
    virtual uint32_t DonneMasqueLangues() const;
    // True for the main dictionaries of the program's own data, false for
    // personal dictionaries and glossaries.
    virtual bool EstDicoMerlace() const;
    // The name shown to the user; the identifier by default.
    virtual nbk::ChaineN NomComplet() const;
    // Whether the dictionary holds compound words of that kind; false by default.
    virtual bool AMotsComposes(int type);

    // The searches, each in two forms: over one string, and over a list of strings
    // (the forms matching any of them, appended string after string). A dictionary
    // overrides one form of each search; the other reaches it (the one-string form
    // as a one-element list, the list form string by string). One that overrides
    // neither answers nothing. The delegate, possibly null, may stop a search
    // early; what was found until then stays in the list. Every search may run on
    // several threads at once, each with its own result list.
    //
    // DonneMots: the forms equal to the text under the options' comparison; with
    // AvecRecuperation, when none is, the near forms the dictionary's error model
    // reaches.
    virtual void DonneMots(nbk::ChaineN const &texte, TableOptions const &options, ListeInfoFormes &resultats,
                           DelegueInterruptionRecherche *delegue);
    virtual void DonneMotsAvecListe(ListeChaines const &textes, TableOptions const &options,
                                    ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue);
    // The forms beginning with the text.
    virtual void DonneMotsCommencant(nbk::ChaineN const &texte, TableOptions const &options,
                                     ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue);
    virtual void DonneMotsCommencantAvecListe(ListeChaines const &textes, TableOptions const &options,
                                              ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue);
    // The forms matching the wildcard pattern (RechercheJokers.h).
    virtual void DonneMotsAvecJoker(nbk::ChaineN const &motif, TableOptions const &options,
                                    ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue);
    virtual void DonneMotsAvecJokerAvecListe(ListeChaines const &motifs, TableOptions const &options,
                                             ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue);
    // The forms made of the same letters.
    virtual void DonneMotsAnagrammes(nbk::ChaineN const &texte, TableOptions const &options,
                                     ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue);
    virtual void DonneMotsAnagrammesAvecListe(ListeChaines const &textes, TableOptions const &options,
                                              ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue);
    // The forms meeting an advanced-search criterion; nothing by default.
    virtual void DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                               TableOptions const &options, ListeInfoFormes &resultats,
                                               DelegueInterruptionRecherche *delegue);
    // The forms that hold every word of a string as a whole word, delimited by
    // separators: for each string in order, its words searched longest first
    // (equal lengths in text order), the forms kept common to all of them, in
    // order of dictionary identifier then word number. A string stops at its first
    // word that leaves no common form. A form found for two strings stands twice.
    virtual void DonneMotsEntiersAvecListeJoker(ListeChaines const &textes, TableOptions const &options,
                                                ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue);
    virtual void DonneMotsEntiersJoker(nbk::ChaineN const &texte, TableOptions const &options,
                                       ListeInfoFormes &resultats, DelegueInterruptionRecherche *delegue);
    // A spelling variant of a word; empty by default.
    virtual nbk::ChaineN DonneVariante(unsigned int noMot, uint8_t noVariante);

    // Whether a word result of this dictionary still names one of its words; a
    // personal dictionary checks its entries, the others answer true.
    virtual bool VerifieValiditeMotResultat(InterfaceRovavo_MotResultat const &mot) const;

    // Lends the dictionary's advanced-search index; every index taken is given
    // back with RelacheIndexRechercheAvancee (see StRendsObjetPrete).
    virtual IndexRechercheAvancee *PrendsIndexRechercheAvancee() = 0;
    virtual void RelacheIndexRechercheAvancee(IndexRechercheAvancee *index) = 0;

    // The summary of word noMot's entry in one kind of dictionary, in that language
    // and the interface's personal context; empty for a dictionary without
    // summaries.
    virtual nbk::ChaineN DonneResume(eLangue langue, InterfaceRovavo *interface, unsigned int noMot,
                                     ResumesDicos::eTypeDictionnaire type, bool drapeau, uint16_t valeur);
    // Appends to resumes the summaries of word noMot's entries; false (and nothing
    // appended) for a dictionary without summaries.
    virtual bool DonneResumes(eLangue langue, InterfaceRovavo *interface, unsigned int noMot,
                              nbk::ListeT<ResumesDicos::Resume> *resumes, bool drapeau);

    // A new article generator (owned by the caller) for the word of the result, or
    // null when the dictionary has none of that kind; null by default.
    virtual XMLGenerateurOuvrageImpl *DonneGenerateur(InterfaceRovavo *interface, InterfaceRovavoML *interfaceML,
                                                      InterfaceRovavo_MotResultat *mot, eTypeGenerateur type);

    // The engine's loaded module of that language, or null when it is not loaded.
    static LibparlanceAbs *DonneLibparlance(eLangue langue);

    // Appends the dictionary's forms that give the word of the key (dictionary
    // identifier, word number) as one of their translations; stops early when
    // the delegate (may be null) says so. A dictionary without translations
    // appends nothing (the default). Any thread, on different result lists
    // (libparlance/text/ResultatAyantCommeTraduction.h).
    virtual void DonneMotsAyantCommeTraduction(std::pair<nbk::ChaineN, unsigned int> const &cle,
                                               nbk::ListeT<ResultatAyantCommeTraduction> &resultats,
                                               DelegueInterruptionRecherche *delegue) const;
};

} // namespace rdico
