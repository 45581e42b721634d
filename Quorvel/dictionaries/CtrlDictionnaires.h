#pragma once

// The controller of a dictionaries work, as far as the shared panes use it: it
// takes a word or a headword to look up, refreshes its page when its state
// changed, and hands the page to a viewer. Each work's controller derives it;
// the operations here are those the definitions pane calls.
//
// GUI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/ParametresPage.h"

class ContextePerso;
class InterfaceRovavo_MotResultat;

class CtrlDictionnaires {
public:
    // One word of a work shown as a list: its texts, the numbers its columns
    // sort by, and the engine word result it stands for (null when none). The
    // controller makes them; the list and whoever it hands a row to (a drag, the
    // printer) share them, so a row outlives the controller's next search.
    struct MotResultat {
        MotResultat();
        MotResultat(MotResultat const &) = delete;
        MotResultat &operator=(MotResultat const &) = delete;
        virtual ~MotResultat();

        UniChaine mot;
        UniChaine categorie;
        UniChaine cleTriCategorie;
        int32_t frequenceTotale = 0;
        // Bit 0x100: the word is shown in bold.
        uint32_t masqueFormat = 0;
        std::unique_ptr<InterfaceRovavo_MotResultat> motResultat;
    };
    using GroupeMots = std::vector<std::shared_ptr<MotResultat>>;
    using ListeGroupes = std::vector<GroupeMots>;

    CtrlDictionnaires();
    CtrlDictionnaires(CtrlDictionnaires const &) = delete;
    CtrlDictionnaires &operator=(CtrlDictionnaires const &) = delete;
    virtual ~CtrlDictionnaires();

    // Looks the string up as a headword (options 0: none).
    virtual void ChercheVedette(UniChaine const &vedette, int options) = 0;
    // Takes a word result (the controller copies what it keeps) and a text that
    // goes with it (empty when none).
    virtual void PrendsMot(InterfaceRovavo_MotResultat const &mot, UniChaine const &texte) = 0;
    // Rebuilds its page when its word or settings changed since the last time.
    virtual void RafraichisSiNecessaire() = 0;
    // The page to show.
    virtual UniChaine DonneDonneesEtat() = 0;
    virtual eLangue DonneLangue() const = 0;
    // A page action addressed to the work (a link its window did not handle);
    // true when the controller handled it. The base handles none.
    virtual bool ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres);

    // The operations the work views call. Each work's controller gives them
    // their meaning; the answers here are those of a controller with no page.
    // The page's title (the word given, or the controller's own when empty);
    // with the category when avecCategorie.
    virtual UniChaine DonneTitrePage(UniChaine const &mot, bool avecCategorie);
    // The work's type (a QorvDefs::eTypeDictionnaire value); 15, an unknown
    // word, in the base.
    virtual int DonneTypeOuvrage() const;
    virtual UniChaine DonneTexteMot() const;
    // The controller of the definitions shown beside the work; null when none.
    virtual CtrlDictionnaires *DonneCtrlDefinitions() const;
    // The word (null for none) or the text the user chose in the work, for the
    // replacement list and the definitions beside it.
    virtual void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte,
                               UniChaine const &complement, int langue);
    // The page must be made again on the next RafraichisSiNecessaire.
    virtual void MarqueARafraichir();
    // The controller shows its words as a list (the definitions beside a work).
    virtual void MetsModeListe(bool liste);
    // The words of a list work, in groups shown in this order; null when the
    // work has none to show (the base).
    virtual ListeGroupes const *DonneListeGroupes();
    // Whether a word is chosen, and whether the words found were all held back
    // by the censorship setting (then the list offers that setting instead).
    virtual bool ASelection() const;
    virtual bool EstCensuray() const;
    // The number of results the work shows (0 in the base).
    virtual int DonneNoSelection() const;
    // The summary the list of works shows under the work's name (rich text),
    // and in source, when given, the text it was taken from.
    virtual UniChaine DonneResumeAffiche(UniChaine *source);
    // The work's name; numero -1 for the name the list of works shows.
    virtual UniChaine DonneNom(int numero) const;
};

// The controller of the definitions or the locutions work.
class CtrlDefinitionsLocutions : public CtrlDictionnaires {
public:
    CtrlDefinitionsLocutions();
    ~CtrlDefinitionsLocutions() override;

    // The detail section of the definitions (from "<etymologie>") for the pane
    // beside the page.
    virtual UniChaine DonneXmlPanneauSecondaire();
};

// The synonym display options: the engine's option keys to their values.
using OptionsAffichageSynonymes = nbk::TableTriee<UniChaine, UniChaine>;

// The controller of the synonyms and of the antonyms works.
class CtrlSynonymesAntonymes : public CtrlDictionnaires {
public:
    CtrlSynonymesAntonymes();
    ~CtrlSynonymesAntonymes() override;

    // Replaces the options the page is made with (regenerate: mark it stale).
    virtual void MetsOptionsAffichage(OptionsAffichageSynonymes const &options, bool regenerer);
    // The word chosen in the list of synonyms; null when none.
    virtual InterfaceRovavo_MotResultat const *DonneMotSelectionne() const;
    // Whether the last link followed chose a phrase ("multimot" = "vrai").
    virtual bool EstMultiMot() const;
};

// The works' controllers of the dictionaries window, one of them current.
class CtrlOuvragesDictionnaires {
public:
    CtrlOuvragesDictionnaires();
    CtrlOuvragesDictionnaires(CtrlOuvragesDictionnaires const &) = delete;
    CtrlOuvragesDictionnaires &operator=(CtrlOuvragesDictionnaires const &) = delete;
    virtual ~CtrlOuvragesDictionnaires();

    // The current work's type; -1 when none is current.
    virtual int DonneTypeOuvrageCourant() const;
    virtual CtrlDictionnaires *DonneCtrlCourant() const;
    virtual void MetsCtrlCourant(CtrlDictionnaires *ctrl);
    // The works' controllers, in the order the list of works shows them.
    std::vector<CtrlDictionnaires *> const &DonneListe() const { return liste; }
    // The first work of that type; null when none.
    virtual CtrlDictionnaires *DonneCtrlOuvrage(int type) const;
    // Whether the work can be shown for the current word (a work exists).
    virtual bool OuvrageEstDisponible(CtrlDictionnaires const *ctrl) const;
    // The works' summaries for the word (null: the current one).
    virtual void MetsAJourResumes(InterfaceRovavo_MotResultat const *mot);

protected:
    std::vector<CtrlDictionnaires *> liste;

private:
    CtrlDictionnaires *courant = nullptr;
};

// The notes of the current word, which the note strip under the works shows:
// their XML text and their number (0: the word has no note).
struct NoteMot {
    UniChaine texteXml;
    int nbNotes = 0;
};

// The controller of the dictionaries window: the personal context, the works'
// controllers, the current language and the current word's notes.
class CtrlBibliotheque {
public:
    explicit CtrlBibliotheque(ContextePerso *contexte = nullptr);
    CtrlBibliotheque(CtrlBibliotheque const &) = delete;
    CtrlBibliotheque &operator=(CtrlBibliotheque const &) = delete;
    virtual ~CtrlBibliotheque();

    ContextePerso *DonneContextePerso() const { return contexte; }
    virtual CtrlOuvragesDictionnaires *DonneCtrlOuvrages();
    virtual eLangue DonneLangueCourante() const;
    // The current word's notes; none until a word gives some.
    virtual NoteMot const &DonneNoteMot() const { return noteMot; }
    // Makes the work of that type current; the window then shows it.
    virtual void OuvreOuvrage(int type);

private:
    ContextePerso *contexte;
    CtrlOuvragesDictionnaires ouvrages;
    NoteMot noteMot;
};
