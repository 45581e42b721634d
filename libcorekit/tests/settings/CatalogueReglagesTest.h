/*
 * Builds a small tree of settings in memory and keeps a raw pointer to each named node, so that a
 * test can reach one without a lookup. The constructor creates parents before children, because a
 * node receives its parent's pointer at birth, then adds the integer bounds and levels, the
 * combination and finally the key map. Identifiers made by the constructor repeat the table number
 * and the position in that table, which ties the numbering to the order of creation. ChangeTout
 * then moves the value settings away from their initial state.
 */
#pragma once

// A small settings catalogue for the tests of the settings tree: every kind of
// node, a locked branch, former keys, keys written with '/', a combination, in
// three tables under one root.

#include <initializer_list>
#include <vector>

#include "libcorekit/settings/Reglage.h"
#include "libcorekit/settings/Reglages.h"

namespace catalogue_test {

inline ChaineLocalisable Titre(char const *texte)
{
    return ChaineLocalisable::ChaineNonLocalisable(texte);
}

// Passes the bytes with their length, so embedded zero bytes count as data. An empty string skips
// Mets and returns the buffer with nothing put in it.
inline nbk::TamponMemoire Octets(std::string const &octets)
{
    nbk::TamponMemoire t(256);
    if (!octets.empty())
        t.Mets(octets.data(), octets.size());
    return t;
}

// A settings set built like the catalogues of the engine: tables filled in
// order, then the map by key.
class Catalogue : public Reglages {
public:
    // Table 0: structure.
    Reglage *racine;
    Reglage *section;
    Reglage *panneau;
    Reglage *groupe;
    Reglage *groupeVerrouille;
    // Table 1: values.
    ReglageDeTypeBooleen *finDePhrase;  // plain boolean, synchronised, impact 0x1
    ReglageDeTypeBooleen *majuscules;   // with dependants, former key read inverted
    ReglageDeTypeBooleen *verrouille;   // under the locked group
    ReglageDeTypeEntier *port;          // bounded 1..65535
    ReglageDeTypeEntier *variante;      // drop-down choice 0, 1, 2
    ReglageDeTypeEntier *niveau;        // scale of levels 1, 2, 3
    ReglageDeTypeEntier *seuil;         // scale between 5 and 50 (option 0x40)
    ReglageDeTypeChaine *signature;     // with a former key
    ReglageDeTypeChaine *dossier;       // key written with '/'
    ReglageDeTypeListeDeChaines *exclusions;
    ReglageDeTypeListeDeChainesEtBool *motsActifs;
    ReglageDeTypeBlob *couleur;
    ReglageAction *action;
    // Table 2: the bounds, levels and values of the integers, and a combination.
    std::vector<ReglageDeTypeEntier *> enfantsEntiers;
    ReglageCombineET *combinaison;

    Catalogue()
    {
        tableaux.resize(3);
        // The position is the current size of the table, so id must run before range appends the
        // node. The nesting guarantees it, since id is evaluated inside the argument of range:
        // with table 1 empty, finDePhrase gets (1, 1, 0), then majuscules gets (1, 1, 1).
        // Inserting a setting in the middle renumbers those after it.
        auto id = [this](unsigned int t) { return IdReglage(1, t, static_cast<unsigned int>(tableaux[t].size())); };
        // Returns the pointer with its exact type, so one expression fills both the table and the
        // typed member.
        auto range = [this](unsigned int t, auto *r) {
            tableaux[t].push_back(r);
            return r;
        };
        racine = range(0, new Reglage(id(0), kReglageRacine, Titre("Racine"), nullptr, Titre(""), 0, nullptr, 0,
                                      Reglage::kSynchroCommeParent));
        section = range(0, new Reglage(id(0), kReglageSection, Titre("Correcteur"), racine, Titre(""), 0, nullptr, 0,
                                       Reglage::kSynchroCommeParent));
        panneau = range(0, new Reglage(id(0), kReglagePanneau, Titre("Général"), section, Titre(""), 0, nullptr, 0,
                                       Reglage::kSynchroCommeParent));
        groupe = range(0, new Reglage(id(0), kReglageGroupe, Titre("Groupe"), panneau, Titre(""), 0, nullptr, 0,
                                      Reglage::kSynchroCommeParent));
        // The lock and the lack of synchronisation are set here on the group; the setting placed
        // under it carries neither itself.
        groupeVerrouille = range(0, new Reglage(id(0), kReglageGroupe, Titre("Imposé"), panneau, Titre(""), 0, nullptr,
                                                Reglage::kOptionVerrouille, Reglage::kNonSynchronise));

        finDePhrase = range(1, new ReglageDeTypeBooleen(id(1), kReglageBooleen, Titre("Fin de phrase"), groupe,
                                                        Titre(""), 0x1, "reglages.general.retourDeChariotEstFinDePhrase",
                                                        true, 0, Reglage::kSynchronise));
        majuscules = range(1, new ReglageDeTypeBooleen(id(1), kReglageBooleenDependants, Titre("Majuscules"), groupe,
                                                       Titre(""), 0x4, "reglages.general.majuscules", false, 0,
                                                       Reglage::kSynchroCommeParent));
        // True means that the former key holds the opposite: a stored true for anciens.minuscules
        // stands for majuscules at false. The other former keys pass false and are read as they
        // are.
        majuscules->MetsAncienneCle("anciens.minuscules", true);
        // Option 0 and kSynchroCommeParent leave this setting to depend on its group, so it
        // exercises what is inherited from a locked parent.
        verrouille = range(1, new ReglageDeTypeBooleen(id(1), kReglageBooleen, Titre("Imposé"), groupeVerrouille,
                                                       Titre(""), 0, "reglages.impose.actif", true, 0,
                                                       Reglage::kSynchroCommeParent));
        // The limits are not arguments: they are the two kReglageBorne children added to table 2
        // further down.
        port = range(1, new ReglageDeTypeEntier(id(1), kReglageEntierBornes, Titre("Port"), groupe, Titre(""), 0x8,
                                                "preferences.proxy.port", 80, 0, Reglage::kSynchronise));
        variante = range(1, new ReglageDeTypeEntier(id(1), kReglageChoixListe, Titre("Variante"), groupe, Titre(""),
                                                    0x10, "reglages.langue.variante", 0, 0, Reglage::kSynchronise));
        niveau = range(1, new ReglageDeTypeEntier(id(1), kReglageEntierEchelle, Titre("Niveau"), groupe, Titre(""), 0,
                                                  "reglages.niveau", 1, 0, Reglage::kSynchroCommeParent));
        niveau->MetsAncienneCle("anciens.niveau", false);
        // With kOptionEntreBornes the two levels act as ends of a range, so the initial 10 fits
        // between 5 and 50 without being a level itself. Niveau lacks the option and starts on one
        // of its levels.
        seuil = range(1, new ReglageDeTypeEntier(id(1), kReglageEntierEchelle, Titre("Seuil"), groupe, Titre(""), 0,
                                                 "reglages.seuil", 10, Reglage::kOptionEntreBornes,
                                                 Reglage::kSynchroCommeParent));
        signature = range(1, new ReglageDeTypeChaine(id(1), kReglageChaine, Titre("Signature"), groupe, Titre(""), 0,
                                                     "reglages.signature", 200));
        signature->MetsAncienneCle("anciens.signature", false);
        dossier = range(1, new ReglageDeTypeChaine(id(1), kReglageChaine, Titre("Dossier"), groupe, Titre(""), 0,
                                                   "chemins/dossier.nom", 260));
        exclusions = range(1, new ReglageDeTypeListeDeChaines(id(1), kReglageListeChaines, Titre("Exclusions"), groupe,
                                                              Titre(""), 0, "reglages.exclusions"));
        motsActifs = range(1, new ReglageDeTypeListeDeChainesEtBool(id(1), kReglageListeChainesEtBool, Titre("Mots"),
                                                                    groupe, Titre(""), 0, "reglages.motsActifs"));
        couleur = range(1, new ReglageDeTypeBlob(id(1), kReglageCouleur, Titre("Couleur"), groupe, Titre(""), 0,
                                                 "affichage.couleur"));
        action = range(1, new ReglageAction(id(1), kReglageAction, Titre("Réinitialiser"), panneau, Titre(""),
                                            u"reinitialiser", 7, u"icone", 0));

        // Adds an integer whose initial value is the bound, level or choice it represents. It has
        // a null key, unlike the settings of table 1, and is reached through its parent or
        // enfantsEntiers.
        auto enfant = [&](Reglage *parent, TypeReglage type, int valeur) {
            enfantsEntiers.push_back(range(2, new ReglageDeTypeEntier(id(2), type, Titre("Valeur"), parent, Titre(""),
                                                                      0, nullptr, valeur, 0,
                                                                      Reglage::kSynchroCommeParent)));
        };
        // Lower bound first, then upper. Children are numbered in call order across all parents:
        // port takes positions 0 and 1 of table 2, variante 2 to 4, niveau 5 to 7 and seuil 8 and
        // 9.
        enfant(port, kReglageBorne, 1);
        enfant(port, kReglageBorne, 65535);
        for (int v : {0, 1, 2})
            enfant(variante, kReglageValeurListe, v);
        for (int v : {1, 2, 3})
            enfant(niveau, kReglageNiveau, v);
        enfant(seuil, kReglageNiveau, 5);
        enfant(seuil, kReglageNiveau, 50);
        // Needs both booleans to exist already. It is built without an identifier from id and is
        // not added to enfantsEntiers, although it shares table 2 at position 10.
        combinaison = range(2, new ReglageCombineET({finDePhrase, majuscules}));

        // Runs last, once the three tables hold all their nodes.
        CreeMapReglagesParCle();
    }

    // A memberwise copy would leave the named pointers aimed at the nodes of the first catalogue.
    Catalogue(Catalogue const &autre) = delete;

    // Gives every value setting a value other than its initial one.
    void ChangeTout()
    {
        finDePhrase->MetsValeur(false);
        majuscules->MetsValeur(true);
        verrouille->MetsValeur(false);
        port->MetsValeur(8080);
        // Index 2 and the level 3 below both exist among the children, so the new values remain
        // legal choices.
        variante->MetsValeur(2);
        niveau->MetsValeur(3);
        // 42 lies between the ends 5 and 50 but matches neither, which exercises the range form of
        // the scale.
        seuil->MetsValeur(42);
        // Mixes accents, guillemets, markup characters, quotes, a backslash and a tab, so that
        // text written out and read back must be escaped properly.
        signature->MetsValeur(UniChaine(u"Amitiés / « Zoé » & <café> \"ok\" \\ fin\ttab"));
        dossier->MetsValeur(UniChaine(u"/home/zoé/Documents"));
        // The empty second element must keep its place; dropping it would leave four elements
        // instead of five.
        exclusions->MetsValeur(std::vector<UniChaine>{u"a", u"", u"b/c", u"été", u"<&>"});
        motsActifs->ValeurListeDeChainesEtBool().Ajoute(nbk::Paire<UniChaine, bool>(UniChaine(u"abc"), true));
        motsActifs->ValeurListeDeChainesEtBool().Ajoute(nbk::Paire<UniChaine, bool>(UniChaine(u"Noël"), false));
        // The explicit length 4 is required: the first byte is zero, and a string built from the
        // bare literal would be empty.
        couleur->MetsValeur(Octets(std::string("\x00\xff\x10\x80", 4)));
    }
};

} // namespace catalogue_test
