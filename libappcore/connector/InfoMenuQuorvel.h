#pragma once

// The product menu that the add-ins put into a menu of their host (a word
// processor's or a mail client's context menu or menu bar): the corrector, the
// dictionaries and the guides, the last two as one entry each or as a pop-up
// listing their works. InfoMenuQuorvel reads the user's menu file (in the
// connector's user folder, shared by every add-in and the main program), falls
// back to the built-in default configuration, and writes the file back from the
// lists and flags that a preferences editor changed. An add-in derives from it
// and gives the nine protected host operations their real work; the class
// itself knows no host.
//
// The menu file: the UTF-8 byte-order mark, a version line ("401"; a file whose
// first line reads as a number from 401 to 500 is accepted), then one line per
// entry, each of its nine fields followed by "/", every line ended by CR LF. A
// "/" or "\" inside a field is escaped with a backslash. The file is replaced
// whole (a temporary file renamed over it): a reader never sees half of one.
// Nothing here throws, shows or logs anything.

#include <cstdint>
#include <list>
#include <vector>

#include "libappcore/ExportAppcore.h"
#include "libcorekit/strings/UniChaine.h"

// The identity of a menu entry (also the main program's identifiers of its
// works). Values are fixed; codes outside the menu's table give
// eIdGuideDernierChoisi.
enum idElementMenuQuorvel : int32_t {
    eIdCorrecteur = 0,
    eIdDictionnaireDernierChoisi = 1,
    eIdDictionnaireDefinitions = 2,
    eIdDictionnaireSynonymes = 4,
    eIdDictionnaireAntonymes = 5,
    eIdDictionnaireCooccurrences = 6,
    eIdDictionnaireFamille = 7,
    eIdDictionnaireCitations = 9,
    eIdDictionnaireConjugaison = 11,
    eIdGuideDernierChoisi = 12,
    eIdGuideOrthographe = 13,
    eIdGuideLexique = 14,
    eIdGuideGrammaire = 15,
    eIdGuideSyntaxe = 16,
    eIdGuidePonctuation = 17,
    eIdGuideStyle = 18,
    eIdGuideTypographie = 19,
    eIdGuideRedaction = 20,
    eIdGuidePointsDeLangue = 21,
    eIdDictionnaireHistorique = 23,
    eIdDictionnaireIllustrations = 24,
    eIdGuideHistorique = 25,
    eIdDictionnaireChampLexical = 27,
    eIdGuidePhonetique = 29,
    eIdDictionnaireRimes = 48,
    // Written back as "P0"; not recognised when read.
    eIdP0 = 49,
};

// One entry of the menu, in its order of the file line.
class LIBAPPCORE_EXPORT InfoElementMenuQuorvel {
public:
    // 1 in the host menu, 2 inside a pop-up of the host menu, 3 inside the
    // dictionaries or guides pop-up of the product pop-up; 0 when unset.
    int32_t niveau = 0;
    bool visible = true;
    // The translated short label, and the same after "Quorvel - " (used when
    // the entry sits directly in the host menu).
    UniChaine libelle;
    UniChaine libelleHote;
    // The translated long name.
    UniChaine description;
    // "Dictionnaires" or "Guides" (never translated), else empty.
    UniChaine parent;
    bool sousMenu = false;
    // Kept and written back unchanged; nothing reads it.
    UniChaine texteLibre;
    // The entry's identity ("C0", "D1").
    UniChaine code;

    bool EstValide() const { return !code.EstVide(); }
};

class LIBAPPCORE_EXPORT InfoMenuQuorvel {
public:
    // Loads the user's file and the defaults (Initialise).
    InfoMenuQuorvel();
    InfoMenuQuorvel(InfoMenuQuorvel const &autre) = default;
    InfoMenuQuorvel &operator=(InfoMenuQuorvel const &autre) = default;
    virtual ~InfoMenuQuorvel();

    // Empties the description, reads the current configuration from the file
    // (the defaults when it is not usable), loads the defaults and fills the
    // three lists.
    void Initialise();
    // Empties flags, positions, levels, lists and entries; the dictionaries and
    // guides pop-up flags and the language bits stay.
    void Reinitialise();
    void InitialiseBitLangue(uint32_t bits) { bitsLangue = bits; }
    uint32_t DonneBitLangue() const { return bitsLangue; }

    bool DonneSiPossedeMenuQuorvel() const { return possedeMenuQuorvel; }
    void MetsPossedeMenuQuorvel(bool oui) { possedeMenuQuorvel = oui; }
    void MetsPositionSousMenu(int position) { positionSousMenu = position; }
    int DonneNiveauMenuDictionnaires() const { return niveauDictionnaires; }
    int DonneNiveauMenuGuides() const { return niveauGuides; }
    bool DonneSiMenuDicosPossedeSousMenu() const { return dicosSousMenu; }
    void MetsMenuDicosPossedeSousMenu(bool oui) { dicosSousMenu = oui; }
    bool DonneSiMenuGuidesPossedeSousMenu() const { return guidesSousMenu; }
    void MetsMenuGuidesPossedeSousMenu(bool oui) { guidesSousMenu = oui; }

    // The members themselves: callers may change them.
    std::vector<InfoElementMenuQuorvel> &PreteElementsMenu() { return elements; }
    std::vector<InfoElementMenuQuorvel> const &PreteElementsMenuEnLecture() const { return elements; }
    std::vector<InfoElementMenuQuorvel> &PreteElementsMenuParDefaut() { return elementsParDefaut; }
    std::vector<InfoElementMenuQuorvel> const &PreteElementsMenuParDefautEnLecture() const
    {
        return elementsParDefaut;
    }
    std::list<idElementMenuQuorvel> &PreteListeElementNiveau1() { return listeNiveau1; }
    std::list<idElementMenuQuorvel> const &PreteListeElementNiveau1EnLecture() const { return listeNiveau1; }
    std::list<idElementMenuQuorvel> &PreteListeElementNiveau2Dico() { return listeDictionnaires; }
    std::list<idElementMenuQuorvel> const &PreteListeElementNiveau2DicoEnLecture() const
    {
        return listeDictionnaires;
    }
    std::list<idElementMenuQuorvel> &PreteListeElementNiveau2Guide() { return listeGuides; }
    std::list<idElementMenuQuorvel> const &PreteListeElementNiveau2GuideEnLecture() const { return listeGuides; }

    // Command codes, compared exactly: the tool name (CstApiQuorvel), the
    // identifier, and back. Codes outside the table give the guides' defaults.
    static UniChaine ConvertisCmd(UniChaine const &code);
    static idElementMenuQuorvel ConvertisCmdIdElementMenu(UniChaine const &code);
    static UniChaine ConvertisElementMenuACmd(idElementMenuQuorvel id);

    // The 24 lines of the default configuration, translated into the current
    // application language, joined by LF (none after the last).
    UniChaine DonneConfigurationParDefaut() const;
    // The nine fields of one entry joined by "/" (no final separator); a "/"
    // or "\" inside a text is escaped with a backslash.
    UniChaine DonneRepresentationInfosElementMenu(int niveau, bool visible, UniChaine const &libelle,
                                                  UniChaine const &description, UniChaine const &parent,
                                                  bool sousMenu, UniChaine const &code) const;
    // The first default entry with exactly that code, into element.
    bool DonneInfoElementParDefaut(UniChaine const &code, InfoElementMenuQuorvel &element) const;
    // Whether the vector holds an entry with exactly the same code.
    bool DonneInfoElementEstDsListe(InfoElementMenuQuorvel const &element,
                                    std::vector<InfoElementMenuQuorvel> const &liste) const;
    // The host label of the current corrector entry, or empty.
    UniChaine PreteNomLongMenuCorrecteur();

    // The text the current configuration is read from: by default the file's.
    virtual UniChaine DonneContenuFichier();
    // The file's text with CR LF turned into LF; empty when the file is
    // missing, unreadable, not a file or larger than any menu file can be.
    static UniChaine DonneRepresentation();
    // The bytes of a menu file as that text: the byte-order mark dropped,
    // invalid UTF-8 dropped, CR LF turned into LF.
    static UniChaine DonneRepresentationDesOctets(char const *octets, int taille);
    // Rebuilds the current entries from the lists and flags and replaces the
    // file; false when the file cannot be written (the old one then stays).
    bool MetsAjourMenuInfoQuorvel();

    // Inserts the product menu into the host menu through the host operations.
    void AjouteElementsMenuQuorvel(void *menu, bool popupsPermis, bool passeOutre);

    // One line of the configuration parsed into an entry; ok says whether it
    // had its nine fields.
    static InfoElementMenuQuorvel CreeInfoElementMenu(UniChaine const &ligne, bool &ok);
    // The file's path: the connector's user folder and "ConfigurationMenuQuorvel12".
    static UniChaine DonneCheminFichierConfig();

protected:
    // Host operations. Holders are the subclass's objects, opaque here; every
    // holder made is released once. In this class they do nothing or give null.
    virtual void AjouteElementMenu(void *liste, UniChaine const &libelle, UniChaine const &description,
                                   UniChaine const &code, int position, void *correspondant, void *menu,
                                   void **element, bool passeOutre);
    virtual void AjouteElementMenuPopup(void *liste, UniChaine const &libelle, UniChaine const &description,
                                        UniChaine const &code, int position, void *correspondant, void *menu,
                                        void **element, bool passeOutre);
    virtual void AjouteSeparateurDsMenu(void *liste, void *menu);
    virtual void *CreeElementMenu();
    virtual void *CreeListeElementsMenu();
    virtual void *DonneElementMenuCorrespondant(UniChaine const &code);
    virtual void PretesListeElementMenu(void *menuOuElement, void **liste);
    virtual void TueListeElementsMenu(void *liste);
    virtual void TueElementMenu(void *element);

    // False, adding nothing, when an entry of the same identifier is there.
    bool AjouteInfoElementMenu(std::vector<InfoElementMenuQuorvel> &liste, InfoElementMenuQuorvel const &element);
    void ComptabiliseNbElementsParNiveau(InfoElementMenuQuorvel const &element, int &correcteur, int &dicos2,
                                         int &guides2, int &dicos3, int &guides3) const;
    InfoElementMenuQuorvel CreeInfoElementMenuParDefaut(idElementMenuQuorvel id) const;
    bool DonneElementMenu(UniChaine const &code, InfoElementMenuQuorvel &element) const;
    bool DonneElementMenu(idElementMenuQuorvel id, InfoElementMenuQuorvel &element) const;
    void MetsInfoElementParDefaut(idElementMenuQuorvel id, InfoElementMenuQuorvel &element) const;
    void MetsMenusNiveaux(int correcteur, int dicos2, int guides2, int dicos3, int guides3);
    void RemplisListesPreferences();
    // The file's entries as the current configuration; whether it was usable
    // (accepted version, an entry of identifier 1 and one of 12, every entry
    // line readable).
    bool MetsListeMenuItem();
    // The defaults; with aussiCourant, also as the current configuration.
    void MetsListeMenuItemParDefaut(bool aussiCourant);
    void MetsAJourListeMenuItem();

private:
    bool possedeMenuQuorvel = false;
    int positionMenuHote = 0;
    int positionSousMenu = 0;
    int niveauDictionnaires = 0;
    int niveauGuides = 0;
    bool dicosSousMenu = false;
    bool guidesSousMenu = false;
    std::vector<InfoElementMenuQuorvel> elements;
    std::vector<InfoElementMenuQuorvel> elementsParDefaut;
    std::list<idElementMenuQuorvel> listeNiveau1;
    std::list<idElementMenuQuorvel> listeDictionnaires;
    std::list<idElementMenuQuorvel> listeGuides;
    uint32_t bitsLangue = 0;
};
