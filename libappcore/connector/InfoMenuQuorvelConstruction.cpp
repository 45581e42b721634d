// Building the product menu in a host menu through the add-in's host
// operations.

#include <cstdint>

#include "libappcore/connector/InfoMenuQuorvel.h"

// Adds a separator to the host list, then optionally the product pop-up, then the corrector, and
// finally walks the current entries in order. Group entries open the dictionaries and guides
// pop-ups that later works are put into, so a group has to come before its works in the list. Each
// insertion goes through a virtual host operation with a list holder, a position and an element
// holder, and the holders are released before returning.
void InfoMenuQuorvel::AjouteElementsMenuQuorvel(void *menu, bool popupsPermis, bool passeOutre)
{
    void *e0 = CreeElementMenu();
    void *eDicos = nullptr;
    void *eGuides = nullptr;
    void *l1 = CreeListeElementsMenu();
    void *l2 = CreeListeElementsMenu();
    void *lDicos = CreeListeElementsMenu();
    void *lGuides = CreeListeElementsMenu();

    // Positions advance on local copies, one step per insertion, so the members keep their
    // starting values for another call.
    int p1 = positionMenuHote;
    int p2 = positionSousMenu;
    int pDicos = positionSousMenu;
    int pGuides = positionSousMenu;

    // The holder's address is passed because the subclass may fill or replace it; l1 is the host
    // level from here on.
    PretesListeElementMenu(menu, &l1);
    AjouteSeparateurDsMenu(l1, menu);

    if (possedeMenuQuorvel) {
        UniChaine const quorvel(u"Quorvel");
        // The product pop-up has no host object of its own: the subclasses
        // recognise it by this value.
        void *const marqueProduit = reinterpret_cast<void *>(static_cast<intptr_t>(100));
        AjouteElementMenuPopup(l1, quorvel, quorvel, UniChaine(u"Q0"), p1++, marqueProduit, menu, &e0, passeOutre);
        // Needs e0 as the insertion above left it. Without the product pop-up, l2 is never a
        // target and is only released at the end.
        PretesListeElementMenu(e0, &l2);
    }

    InfoElementMenuQuorvel correcteur;
    if (DonneElementMenu(eIdCorrecteur, correcteur)) {
        void *correspondant = DonneElementMenuCorrespondant(correcteur.code);
        void *e = CreeElementMenu();
        if (possedeMenuQuorvel)
            AjouteElementMenu(l2, correcteur.libelle, correcteur.description, correcteur.code, p2++, correspondant,
                              menu, &e, passeOutre);
        else
            AjouteElementMenu(l1, correcteur.libelleHote, correcteur.description, correcteur.code, p1++,
                              correspondant, menu, &e, passeOutre);
        TueElementMenu(e);
    }

    // True only once a pop-up has really been inserted during this pass, whatever the
    // configuration says.
    bool popupDicosExiste = false;
    bool popupGuidesExiste = false;
    // Copied: the host operations may change the description.
    std::vector<InfoElementMenuQuorvel> const entrees = elements;
    for (InfoElementMenuQuorvel const &entree : entrees) {
        void *correspondant = DonneElementMenuCorrespondant(entree.code);
        idElementMenuQuorvel const id = ConvertisCmdIdElementMenu(entree.code);
        // Codes outside the table also arrive here, because the conversion gives
        // eIdGuideDernierChoisi for them.
        if (id == eIdDictionnaireDernierChoisi || id == eIdGuideDernierChoisi) {
            bool const dicos = id == eIdDictionnaireDernierChoisi;
            void *&holder = dicos ? eDicos : eGuides;
            int const niveauGroupe = dicos ? niveauDictionnaires : niveauGuides;
            // A configuration read from a file may hold the group twice.
            if (holder)
                TueElementMenu(holder);
            holder = CreeElementMenu();
            // The group's computed level decides whether it appears, not its visible flag; at 0
            // nothing is inserted, yet the holder exists and is released at the end.
            if (niveauGroupe > 0) {
                bool const dansProduit = possedeMenuQuorvel && niveauGroupe == 2;
                void *liste = dansProduit ? l2 : l1;
                int const position = dansProduit ? p2++ : p1++;
                UniChaine const &libelle = dansProduit ? entree.libelle : entree.libelleHote;
                if (entree.sousMenu)
                    AjouteElementMenuPopup(liste, libelle, entree.description, entree.code, position, correspondant,
                                           menu, &holder, passeOutre);
                else
                    AjouteElementMenu(liste, libelle, entree.description, entree.code, position, correspondant, menu,
                                      &holder, passeOutre);
                if (entree.sousMenu) {
                    PretesListeElementMenu(holder, dicos ? &lDicos : &lGuides);
                    (dicos ? popupDicosExiste : popupGuidesExiste) = true;
                }
            }
            continue;
        }
        // The corrector was already placed before the loop.
        if (!entree.visible || entree.code == UniChaine(u"C0"))
            continue;

        enum class Cible { aucune, hote, produit, dicos, guides } cible = Cible::aucune;
        if (entree.niveau == 1) {
            cible = Cible::hote;
        } else if (entree.niveau >= 2) {
            bool const guide = entree.parent == UniChaine(u"Guides");
            bool const dico = entree.parent == UniChaine(u"Dictionnaires");
            if (guide || dico) {
                int const niveauGroupe = guide ? niveauGuides : niveauDictionnaires;
                bool const popupExiste = guide ? popupGuidesExiste : popupDicosExiste;
                // A work enters its group's pop-up only when it lies deeper than the group: group
                // level 2 and work level 3 give the pop-up, while 2 and 2 fall back to the product
                // pop-up, or to nothing when there is none.
                if (niveauGroupe > 0 && niveauGroupe < entree.niveau && popupExiste)
                    cible = guide ? Cible::guides : Cible::dicos;
                else if (possedeMenuQuorvel)
                    cible = Cible::produit;
            }
        }
        void *liste = nullptr;
        int *position = nullptr;
        switch (cible) {
        case Cible::hote:
            liste = l1;
            position = &p1;
            break;
        case Cible::produit:
            liste = l2;
            position = &p2;
            break;
        case Cible::dicos:
            liste = lDicos;
            position = &pDicos;
            break;
        case Cible::guides:
            liste = lGuides;
            position = &pGuides;
            break;
        case Cible::aucune:
            break;
        }
        // Covers entries without a target, such as a level 2 work with an unknown parent, and list
        // holders that are null.
        if (!liste)
            continue;
        UniChaine const &libelle = cible == Cible::hote ? entree.libelleHote : entree.libelle;
        void *e = CreeElementMenu();
        // When pop-ups are not permitted, the entry is still added, as a plain one.
        if (entree.sousMenu && popupsPermis)
            AjouteElementMenuPopup(liste, libelle, entree.description, entree.code, (*position)++, correspondant,
                                   menu, &e, passeOutre);
        else
            AjouteElementMenu(liste, libelle, entree.description, entree.code, (*position)++, correspondant, menu,
                              &e, passeOutre);
        TueElementMenu(e);
    }

    TueListeElementsMenu(lDicos);
    TueListeElementsMenu(lGuides);
    TueListeElementsMenu(l2);
    // Still null when no entry of that group was met, so a subclass's TueElementMenu has to accept
    // null.
    TueElementMenu(eGuides);
    TueElementMenu(eDicos);
    TueElementMenu(e0);
    TueListeElementsMenu(l1);
}
