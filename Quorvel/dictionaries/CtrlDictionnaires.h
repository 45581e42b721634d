#pragma once

// The controller of a dictionaries work: the word the work shows, its list of
// words, the summary of its dictionary for that word, its zoom, content variant
// and display language, and the definitions controller its pop-ups use. Each
// work's controller derives it; the base builds the state a link asks for,
// handles the page actions every work shares, writes the homographs of the word
// as XML and finds the word in the caller's text. Owned by a works set, whose
// window interface is its owner.
//
// GUI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Quorvel/dictionaries/IFenOuvrages.h"
#include "Quorvel/dictionaries/TypesOuvrages.h"
#include "libcorekit/foundation/TableTriee.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/lexical/TypesOuvrages.h"

class ContextePerso;
class CtrlDefinitionsLocutions;
class InterfaceRovavo;
class InterfaceRovavoImpl;
class InterfaceRovavo_MotResultat;
class PrefsLingPub;
struct EtatAbstrait;

class CtrlDictionnaires {
public:
    // One word of a work shown as a list: its texts, the numbers its columns
    // sort by, and the engine word result it stands for (null when none). The
    // controller makes them; the list and whoever it hands a row to (a drag, the
    // printer) share them, so a row outlives the controller's next search.
    struct MotResultat {
        MotResultat();
        // Taken from the word result, which the row keeps; avecAffixes chooses
        // the text with its affixes.
        MotResultat(std::unique_ptr<InterfaceRovavo_MotResultat> mot, bool avecAffixes);
        MotResultat(MotResultat const &) = delete;
        MotResultat &operator=(MotResultat const &) = delete;
        virtual ~MotResultat();

        UniChaine mot;
        UniChaine categorie;
        UniChaine cleTriCategorie;
        int32_t frequenceTotale = 0;
        // Bit 0x100: the word is shown in bold.
        uint32_t masqueFormat = 0;
        uint64_t nombreDeLettres = 0;
        std::shared_ptr<InterfaceRovavo_MotResultat> motResultat;
    };
    using GroupeMots = std::vector<std::shared_ptr<MotResultat>>;
    using ListeGroupes = std::vector<GroupeMots>;

    // The owner is the works set's window interface (null for a controller
    // alone: it then has no lexical interface and no word).
    explicit CtrlDictionnaires(IFenOuvrages *proprietaire = nullptr,
                               CtrlDefinitionsLocutions *ctrlDefinitions = nullptr);
    CtrlDictionnaires(CtrlDictionnaires const &) = delete;
    CtrlDictionnaires &operator=(CtrlDictionnaires const &) = delete;
    virtual ~CtrlDictionnaires();

    virtual void ActionVide();
    // The work's name for a number of results (-1: the plain name), in the
    // display language, or in the given one.
    virtual UniChaine DonneNomOuvrage(int nombre) const = 0;
    virtual UniChaine DonneNomOuvrageSelonOptions(eLangue langue, int nombre) const = 0;
    virtual UniChaine DonneNom(int nombre) const;
    // The page's title for a headword given as markup (empty: the work's own).
    virtual UniChaine DonneTitrePage(UniChaine const &vedette, bool gras) = 0;
    virtual UniChaine DonneTitreOuvrage(UniChaine const &vedette, eLangue langue);
    // 0 an ordinary work, listed when available; 1 never listed; 2 listed for
    // a while (a temporary work).
    virtual int DonneGenreOuvrage() const;
    virtual bool EstDisponible() const;
    virtual int DonneGenreTemporaire() const;
    virtual QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const = 0;
    virtual bool AfficheVedette() const;
    // The number of results the work shows.
    virtual int DonneNoSelection() const;
    virtual bool ASelection() const;
    // Whether the work's content is withheld by the access control.
    virtual bool EstAccesControle() const;
    // Rebuilds the page when marked to, then shows it; true when it rebuilt.
    virtual bool RafraichisSiNecessaire() = 0;
    virtual void PrepareContenu();
    // Takes a new word (copied; null: no word) with the text that goes with it.
    virtual void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte) = 0;
    virtual void Reinitialise();
    // Looks a headword up (language 0: the display language).
    virtual void ChercheVedette(UniChaine const &vedette, InterfaceRovavo_MotResultat const *mot, int langue);
    virtual void MetsResume(UniChaine const &resume);
    virtual uint16_t DonneInfoResume() const;
    virtual UniChaine const &DonneResume() const;
    virtual UniChaine DonneTexteMot() const;
    virtual CtrlDefinitionsLocutions *DonneCtrlDefinitions() const;
    virtual bool EstCtrlDefinitions(CtrlDictionnaires const *ctrl) const;
    // The word (null for none) or the text the user chose in the work, for the
    // replacement list and the definitions beside it.
    virtual void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte,
                               UniChaine const &complement, int valeur);
    virtual UniChaine DonneVedetteAffichee() const;
    virtual UniChaine DonnePremierMot() const;
    virtual void MetsListe(std::vector<UniChaine> const &liste, int valeur);
    virtual std::vector<UniChaine> DonneListe() const;
    virtual InterfaceRovavo_MotResultat const *DonneMotResultatSelectionne() const;
    virtual UniChaine DonneTexteMotCourant() const;
    // The page to show (the work-specific datum a state keeps).
    virtual UniChaine DonneDonneesEtat();
    virtual UniChaine DonneContenuTexte();
    virtual UniChaine DonneXmlHomographes();
    // The words of a list work, in groups shown in this order; null when the
    // work has none to show (the base).
    virtual ListeGroupes const *DonneListeSpecifique();
    virtual UniChaine DonneListeFormesHtml(bool gras);
    // The forms that fit the caller's text, and the index of the one to
    // propose.
    virtual void IdentifieMotDansContexte(InterfaceRovavo_MotResultat const *mot, int &index,
                                          std::vector<UniChaine> &formes);
    virtual void IdentifieMotCourantDansContexte(int &index, std::vector<UniChaine> &formes);
    virtual int EstAuxiliaire() const;
    virtual void MetsAuxiliaire(int auxiliaire);
    virtual void MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu const &variante);
    virtual void MetsOptionAffichage(int langue);
    virtual int DonneZoom() const;
    virtual void MetsZoom(int zoom);
    virtual void MarqueARafraichir();
    // A new state (count 1) of the page shown now.
    virtual EtatAbstrait *CreeEtat() = 0;
    virtual void RetablisEtat(EtatAbstrait const *etat);
    virtual void OuvreOuvrage(int typeOuvrage, UniChaine const &mot, InterfaceRovavo_MotResultat const *motResultat);
    virtual void ChercheEtRafraichis(UniChaine const &mot, UniChaine const &contexte, int langue);
    // A new state (count 1) for the page a link asks for.
    virtual EtatAbstrait *CreeEtatPourLien(ParametresLien const &parametres);
    // A page action addressed to the work (a link its window did not handle);
    // true when the controller handled it.
    virtual bool ExecuterActionQorvdico(TypeAction action, ParametresLien const &parametres);
    virtual void Interromps();

    // The language the work's texts are in: the display language when set,
    // else the word's, else French.
    virtual eLangue DonneLangue() const;
    // The controller shows its words as a list (the definitions beside a work).
    virtual void MetsModeListe(bool liste);
    // The summary the list of works shows under the work's name (rich text),
    // and in source, when given, the text it was taken from.
    virtual UniChaine DonneResumeAffiche(UniChaine *source);

    // The current word result; null when none or empty.
    InterfaceRovavo_MotResultat const *DonneMotResultat() const;
    PrefsLingPub const *DonnePrefs() const;
    PrefsLingPub *DonnePrefs();
    // A new word result (the caller's) for an encoded fragment, or null.
    InterfaceRovavo_MotResultat *MotResultatPourFragment(UniChaine const &fragment) const;
    bool EstTraductionDuMot(InterfaceRovavo_MotResultat const *autre) const;
    IFenOuvrages *DonneProprietaire() const { return proprietaire; }
    ContextePerso *DonneContextePerso() const;
    InterfaceRovavoImpl *DonneInterface() const { return interface.get(); }
    XMLGenerateurOuvrage::VarianteContenu const &DonneVarianteContenu() const { return varianteContenu; }
    int DonneLangueListe() const { return langueListe; }
    int DonneOptionAffichage() const { return static_cast<int>(langueAffichage); }
    bool EstARafraichir() const { return aRafraichir; }

protected:
    // The current word: replaced by a copy of the given one (none: emptied).
    void RemplaceMot(InterfaceRovavo_MotResultat const *mot);
    void EffaceMarqueARafraichir() { aRafraichir = false; }
    // The parameters of a result page's script action: its own script sends
    // them flat (kActionJavaScriptMajDynamique); the other form carries them
    // as a query string in "parametresAction". None when that string is
    // missing.
    static std::optional<ParametresLien> LisParametresScriptPage(TypeAction action, ParametresLien const &parametres);

    std::unique_ptr<InterfaceRovavoImpl> interface;
    std::unique_ptr<InterfaceRovavo_MotResultat> motCourant;
    int32_t nbResultats = 0;
    bool accesControle = false;
    bool aRafraichir = false;
    IFenOuvrages *proprietaire = nullptr;
    std::vector<UniChaine> mots;
    UniChaine resume;
    XMLGenerateurOuvrage::VarianteContenu varianteContenu;
    eLangue langueAffichage{};
    int32_t langueListe = 0;
    int32_t auxiliaire = 0;
    CtrlDefinitionsLocutions *ctrlDefinitions = nullptr;
    int32_t zoom = 100;
    eTypOuvrage typeOuvrageMoteur = kOuvrageAucun;
};

// The text of a word result; empty for none.
UniChaine DonneTexteMotResultat(InterfaceRovavo_MotResultat const *mot);

#include "Quorvel/dictionaries/CtrlDefinitionsLocutions.h"
#include "Quorvel/dictionaries/CtrlSynonymesAntonymes.h"
#include "Quorvel/dictionaries/CtrlOuvrages.h"
