/*
 * Builds a small settings catalogue and language objects whose links and answers are known
 * beforehand, so a test can tell what a call changed. Catalogue lets its fixture fill the tables,
 * then Lie replaces some nodes by structural ones and only afterwards links parents and choice
 * items. Langue puts its nodes in one table and keeps named pointers to them; many of its
 * overrides write to a journal supplied by the test, and some also remember the node they were
 * handed. A clone copies the table and finds its named nodes again through the map of old to new.
 */
#pragma once

// Helpers of the catalogue's tests: a small catalogue filled from the
// accessors' contract, given the few parent links and choice items of the real
// catalogue that the key indexes, the tree and the language objects rely on; and
// language settings objects that record what the catalogue asks of them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/catalogue/ReglagesMonolingues.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/tests/fixture/ReglagesLingTest.h"

namespace essai_catalogue {

// The contract's catalogue with, as in the real one: the display language, the
// mother tongue and the first-run question given their choice items; every search
// complement under the global switch; the access-control settings under their
// groups; the web administration's setting under its section; the e-mail
// check's language choice and attachments under their group; an inclusivity
// setting under its block.
class Catalogue : public fixture::ReglagesLingTest {
public:
    // Both constructors run Lie once the base is complete, because it works on tables that the
    // fixture has already filled.
    Catalogue() { Lie(); }
    explicit Catalogue(ContextePerso const &contexte) : fixture::ReglagesLingTest(contexte) { Lie(); }

    // Table and index are how the tests name a node. Lie uses it too, right after Type, and so
    // relies on getting the replacement now standing in the table.
    Reglage *N(unsigned int table, unsigned int index) const { return Entree(table, index); }
    Reglage *Cle(char const *cle) const { return ParCle(cle); }

    // The values of a node's children, in order.
    static std::vector<int> Valeurs(Reglage const *noeud)
    {
        // Makes the order of a choice list easy to compare: the items Lie gives (0, 0) read back
        // as 2, 4, 3, 1. A node without children gives an empty vector.
        std::vector<int> valeurs;
        for (int i = 0; i < noeud->NbEnfants(); ++i)
            valeurs.push_back(noeud->EnfantALIndex(i)->ValeurEntier());
        return valeurs;
    }

    // A node owned by the test catalogue, under a parent (or loose).
    Reglage *NouveauNoeud(char const *cle, Reglage *parent, TypeReglage type = kReglageBooleen,
                          unsigned int options = 0)
    {
        // The node is always of the Boolean class, whatever type is passed, and starts at false.
        // All nodes made here share one identifier, so a test must keep the returned pointer to
        // find its node. That pointer stays valid as the vector grows, since only the owning
        // pointers move.
        supplements.push_back(std::make_unique<ReglageDeTypeBooleen>(IdReglage(1, 30, 0), type, ChaineLocalisable(),
                                                                     parent, ChaineLocalisable(), 0, cle, false,
                                                                     options, Reglage::kSynchroCommeParent));
        return supplements.back().get();
    }

    using ReglagesLing::DeplaceLangueAuDebut;
    using ReglagesLing::DonnePanneau;

private:
    void Items(Reglage *liste, std::vector<int> const &valeurs)
    {
        // Passing the list as parent is what makes each item its child, so the order of the values
        // becomes the order of the choices. The items have no key and share one identifier.
        for (int v : valeurs)
            supplements.push_back(std::make_unique<ReglageDeTypeEntier>(IdReglage(1, 31, 0), kReglageValeurListe,
                                                                        ChaineLocalisable(), liste,
                                                                        ChaineLocalisable(), 0, nullptr, v, 0,
                                                                        Reglage::kSynchroCommeParent));
    }

    // Replaces a node of the contract by a structural node of that type, keeping
    // its identifier and title.
    void Type(unsigned int table, unsigned int index, TypeReglage type)
    {
        // A reference to the table's own slot, so the assignment at the end changes the table
        // itself.
        Reglage *&place = Listes()[table][index];
        // Must read the identifier and title before the old node is deleted. The new node starts
        // without parent or children, so Type has to run before any link is made: links of the old
        // node would be lost, and pointers to it would dangle.
        Reglage *nouveau = new Reglage(place->DonneId(), type, place->DonneTitreBrut(), nullptr, ChaineLocalisable(),
                                       0, nullptr, 0, Reglage::kSynchroCommeParent);
        delete place;
        place = nouveau;
    }

    // Two stages in a fixed order: first the calls to Type, which delete nodes, then the links. A
    // link made earlier could point to a deleted node.
    void Lie()
    {
        // Entries 0, 5 and 12 of table 1 become sections, the others panels. The loop further down
        // relies on the same split: 1 to 4 go under 0, 6 to 11 under 5 and 13 to 15 under 12.
        // Entry 7, for instance, is not below 5 but is below 12, so its section is 5.
        for (unsigned int i = 0; i < 16; ++i)
            Type(1, i, i == 0 || i == 5 || i == 12 ? kReglageSection : kReglagePanneau);
        for (unsigned int i = 0; i < 7; ++i)
            Type(15, i, kReglagePanneauCadre);
        Type(11, 0, kReglageSection);
        Type(11, 1, kReglagePanneau);
        Type(20, 0, kReglageGroupe);
        // The sections hold their panels.
        for (unsigned int i = 1; i < 16; ++i)
            if (i != 5 && i != 12)
                N(1, i < 5 ? 0 : i < 12 ? 5 : 12)->AjouteEnfant(N(1, i));
        // Moving the section (11, 0) therefore brings its panel along.
        N(11, 0)->AjouteEnfant(N(11, 1));
        Items(N(0, 0), {2, 4, 3, 1});
        // These are the values that the test of French-only settings gives this node; (14, 1)
        // offers the same four.
        Items(N(8, 4), {2, 4, 6, 8});
        Items(N(14, 1), {2, 4, 6, 8});
        // Complements 1 to 11 hang under the switch (7, 0), so attaching that one node to a root
        // brings all of them into the tree.
        for (unsigned int i = 1; i <= 11; ++i)
            N(7, 0)->AjouteEnfant(N(7, i));
        N(6, 0)->AjouteEnfant(N(6, 1));
        N(6, 0)->AjouteEnfant(N(6, 2));
        N(6, 3)->AjouteEnfant(N(6, 4));
        N(6, 5)->AjouteEnfant(N(6, 6));
        // A chain of two levels: (12, 2) lies under (12, 1), which lies under (12, 0).
        N(12, 0)->AjouteEnfant(N(12, 1));
        N(12, 1)->AjouteEnfant(N(12, 2));
        // Linked here so that a test can see the catalogue take (4, 1) out again according to the
        // languages, while (4, 5) remains.
        N(4, 0)->AjouteEnfant(N(4, 1));
        N(4, 0)->AjouteEnfant(N(4, 5));
        N(21, 0)->AjouteEnfant(N(21, 3));
    }

    // Destroyed before the tables: a node's destructor touches no other node.
    std::vector<std::unique_ptr<Reglage>> supplements;
};

// What the language objects were asked, in order, by every object of a test.
using Journal = std::vector<std::string>;

// A language object that answers with its own tag and records every call the
// catalogue makes. It owns a panel of each kind it declares (type 4 sub-panels
// whose value is the language), a search-engine setting, an out-of-tree setting
// and a keyed setting reachable by ReglagePourCle.
class Langue : public ReglagesMonolinguesNeutres {
public:
    // Inside the body the name etiquette means the parameter, which has already been moved from.
    // Text that needs the tag must go through CleLangue, which reads the member.
    Langue(eLangue langue, std::string etiquette, Journal &journal)
        : ReglagesMonolinguesNeutres(langue), etiquette(std::move(etiquette)), journal(&journal)
    {
        // First part of the identifiers: French nodes get 2, those of any other language 3.
        unsigned int const genre = langue == eLangue::Francais ? 2 : 3;
        tableaux.emplace_back();
        // Every node goes into the single table, from which a clone is later made. A node left out
        // would be missing from the clone's map, and looking it up there would throw.
        auto ajoute = [&](Reglage *r) {
            tableaux[0].push_back(r);
            return r;
        };
        unsigned int index = 0;
        // Called once per node, so the number in the identifier equals the position in the table:
        // the two panels take 0 and 1, the punctuation setting 2, the action 3 and the last node,
        // commune, 6.
        auto id = [&] { return IdReglage(genre, 0, index++); };
        // Kind 7 (Ponctuation) and kind 13 (the module's own panel 7).
        for (eTypePrefsLing type : {static_cast<eTypePrefsLing>(7), static_cast<eTypePrefsLing>(13)}) {
            // The panel's value is its language, which is how the catalogue knows the language of
            // an action placed under it. It has no parent until a test attaches it.
            Reglage *panneau =
                ajoute(new ReglageDeTypeEntier(id(), kReglagePanneauLangue, ChaineLocalisable(), nullptr,
                                               ChaineLocalisable(), 0, nullptr, static_cast<int>(langue), 0,
                                               Reglage::kSynchroCommeParent));
            panneaux[type] = panneau;
        }
        // Given as parent to the next two nodes, which are thus under the sub-panel from the
        // start, even while that is itself loose.
        Reglage *ponctuation = panneaux[static_cast<eTypePrefsLing>(7)];
        reglagePonctuation = ajoute(new ReglageDeTypeBooleen(id(), kReglageBooleen, ChaineLocalisable(), ponctuation,
                                                             ChaineLocalisable(), 0, CleLangue("ponctuation").c_str(),
                                                             false, 0, Reglage::kSynchroCommeParent));
        // The button of the sub-panel opens the panel of kind 13.
        action = static_cast<ReglageAction *>(ajoute(new ReglageAction(id(), kReglageAction, ChaineLocalisable(),
                                                                        ponctuation, ChaineLocalisable(),
                                                                        UniChaine(u"ouvre"), 13, UniChaine(), 0)));
        moteur = ajoute(new ReglageDeTypeBooleen(id(), kReglageBooleen, ChaineLocalisable(), nullptr,
                                                 ChaineLocalisable(), 0, CleLangue("moteur").c_str(), false, 0,
                                                 Reglage::kSynchroCommeParent));
        horsArbre = ajoute(new ReglageDeTypeBooleen(id(), kReglageBooleen, ChaineLocalisable(), nullptr,
                                                    ChaineLocalisable(), 0, CleLangue("cache").c_str(), false, 0,
                                                    Reglage::kSynchroCommeParent));
        // The key holds neither tag nor language, so every object has a setting with the same key
        // and only the language asked for can choose between them.
        commune = ajoute(new ReglageDeTypeBooleen(id(), kReglageBooleen, ChaineLocalisable(), nullptr,
                                                  ChaineLocalisable(), 0, "commune.cle", false, 0,
                                                  Reglage::kSynchroCommeParent));
        // Comes last, since nodes added afterwards would not be in the index by key. A derived
        // class that adds some must call it again.
        CreeMapReglagesParCle();
    }

    // The added apostrophe keeps the journal lines of a clone apart: "a" becomes "a'", in the same
    // journal. The nodes remembered in recus are not copied.
    Langue(Langue const &autre, Correspondance *correspondance)
        : ReglagesMonolinguesNeutres(autre.DonneLangue()), etiquette(autre.etiquette + "'"), journal(autre.journal)
    {
        Correspondance locale;
        // A caller that clones several things passes its own map, which then collects the pairs;
        // otherwise a local one serves for this copy alone.
        Correspondance &c = correspondance != nullptr ? *correspondance : locale;
        CopieReglages(autre, c);
        // The named pointers must lead to the clone's nodes, not to the source's. at() throws if a
        // node was not copied, so a gap shows at once.
        for (auto const &[type, panneau] : autre.panneaux)
            panneaux[type] = c.at(panneau);
        reglagePonctuation = c.at(autre.reglagePonctuation);
        action = static_cast<ReglageAction *>(c.at(autre.action));
        moteur = c.at(autre.moteur);
        horsArbre = c.at(autre.horsArbre);
        commune = c.at(autre.commune);
        CreeMapReglagesParCle();
    }

    // For a French object tagged "a", "moteur" gives "fr.a.moteur", which the tests look up as
    // "fr/a/moteur". Any language but French gives "en".
    std::string CleLangue(char const *nom) const
    {
        return std::string(DonneLangue() == eLangue::Francais ? "fr." : "en.") + etiquette + "." + nom;
    }

    // Can be const, and so serve const overrides, because the journal is reached through a
    // pointer. The line is tag, dot, text: "a.ValideReglages".
    void Note(std::string const &quoi) const { journal->push_back(etiquette + "." + quoi); }

    void AjouteMoteursRecherche(Reglage *racine) override
    {
        // Noted before the parent is checked, so a repeated call leaves a second line even though
        // it no longer moves the engine.
        Note("AjouteMoteursRecherche");
        if (moteur->DonneParent() == nullptr)
            racine->AjouteEnfant(moteur);
    }
    void AjouteReglageHorsArborescence(Reglage *racine) override
    {
        Note("AjouteReglageHorsArborescence");
        if (horsArbre->DonneParent() == nullptr)
            racine->AjouteEnfant(horsArbre);
    }
    // This and the similar overrides only record the node they receive, null included. They place
    // nothing in it, so a test that needs a sub-panel there attaches it itself.
    void MetsPanneauLangueGeneral(Reglage *p) override { Recu("MetsPanneauLangueGeneral", p); }
    void MetsPanneauAuteur(Reglage *p) override { Recu("MetsPanneauAuteur", p); }
    void MetsPanneauLangage(Reglage *p) override { Recu("MetsPanneauLangage", p); }
    void MetsPanneauConfusions(Reglage *p) override { Recu("MetsPanneauConfusions", p); }
    void MetsPanneauMajuscules(Reglage *p) override { Recu("MetsPanneauMajuscules", p); }
    void MetsPanneauPonctuation(Reglage *p) override { Recu("MetsPanneauPonctuation", p); }
    void MetsPanneauTypoGeneral(Reglage *p) override { Recu("MetsPanneauTypoGeneral", p); }
    void MetsPanneauTypoEspaces(Reglage *p) override { Recu("MetsPanneauTypoEspaces", p); }
    void MetsPanneauTypoConventions(Reglage *p) override { Recu("MetsPanneauTypoConventions", p); }
    void MetsRacineLangue(Reglage *racine, Reglage *auteur) override
    {
        Recu("MetsRacineLangue", racine);
        // One call hands over two nodes but writes one journal line; the second node is kept under
        // a name of its own.
        recus["MetsRacineLangue.auteur"] = auteur;
    }
    void MetsSectionEspaceFine(Reglage *p) override { Recu("MetsSectionEspaceFine", p); }
    void MetsReglageLangueMaternelle(Reglage *p) override { Recu("MetsReglageLangueMaternelle", p); }
    void AjusteReglagesDependants(Reglage *) override { Note("AjusteReglagesDependants"); }
    void ValideReglages(Reglage *) override { Note("ValideReglages"); }
    void VerifieReglagesApresChargementInitial() override { Note("VerifieReglagesApresChargementInitial"); }
    void MetsMoteursDeRecherche(std::map<UniChaine, bool> &moteurs) override
    {
        Note("MetsMoteursDeRecherche");
        // Adds its own tag and leaves the other entries, so after several objects the map shows
        // which of them contributed.
        moteurs[UniChaine(etiquette, UniChaine::kCodageUTF8)] = true;
    }
    std::unique_ptr<ReglagesMonolingues> Clone(Correspondance &correspondance) const override
    {
        return std::make_unique<Langue>(*this, &correspondance);
    }
    std::unique_ptr<ReglagesMonolingues> Clone() const override { return std::make_unique<Langue>(*this, nullptr); }
    // The first letter of the tag chooses the answer: "a" and its clone "a'" say yes, "ccc" says
    // no. The tag must not be empty, since front() needs a character.
    bool DoitAfficherPersonnalisation() const override { return etiquette.front() == 'a'; }
    std::optional<IdPanneauReglages> DonneIdPanneau(Reglage const *panneau) const override
    {
        // Only the panel of kind 13 is recognised. The sub-panel of kind 7 gives nothing, so a
        // search for the panel of its settings goes on to the shared panel above.
        if (panneau == panneaux.at(static_cast<eTypePrefsLing>(13)))
            return kPanneauLangueModule7;
        return std::nullopt;
    }
    JeuDeReglages DonneJeuDeReglagesDeDefaut(ReglagesLing &) override
    {
        return {jeux_de_reglages::ElementJeuDeReglages(moteur, true)};
    }
    EnsembleJeuxDeReglages DonneJeuDeReglagesConseilles(ReglagesLing &, Reglage *) override
    {
        return {{kPanneauLanguePonctuation, {jeux_de_reglages::ElementJeuDeReglages(reglagePonctuation, true)}}};
    }
    std::vector<Reglage *> DonneMoteursRecherche() const override { return {moteur}; }
    Reglage *DonnePanneau(eTypePrefsLing type) const override
    {
        auto const it = panneaux.find(type);
        // Kinds other than 7 and 13 give null, the answer for a panel this language does not have.
        return it == panneaux.end() ? nullptr : it->second;
    }
    UniChaine DonneRegionPourRA() const override { return Etiquette("ra"); }
    UniChaine DonneRegionPourSyntheseVocale() const override { return Etiquette("voix"); }
    UniChaine DonneSymboleDevise() const override { return Etiquette("devise"); }
    eAccentPrononciation DonneAccentPrononciation() const override { return accent; }
    void MetsAccentPrononciation(eAccentPrononciation a) override
    {
        Note("MetsAccentPrononciation");
        accent = a;
    }
    void BasculeAccentPrononciation() override
    {
        Note("BasculeAccentPrononciation");
        // Adds 10 instead of switching between two values, so the number of calls can be read from
        // the result: 1 becomes 11, then 21.
        accent = static_cast<eAccentPrononciation>(accent + 10);
    }
    // The length of the tag, so objects with tags of different lengths can be told apart: "a"
    // gives 1, "ccc" gives 3.
    int DonneValeurOrthoNationale() const override { return static_cast<int>(etiquette.size()); }

    UniChaine Etiquette(char const *quoi) const { return UniChaine(etiquette + "." + quoi, UniChaine::kCodageUTF8); }

    std::string etiquette;
    // Not owned: the test's journal must still exist at every recorded call, including those made
    // on clones.
    Journal *journal;
    std::map<eTypePrefsLing, Reglage *> panneaux;
    // Last node received, by method name. A later call overwrites it; the journal is what shows
    // how many there were.
    std::map<std::string, Reglage *> recus;
    Reglage *reglagePonctuation = nullptr;
    ReglageAction *action = nullptr;
    Reglage *moteur = nullptr;
    Reglage *horsArbre = nullptr;
    Reglage *commune = nullptr;
    // Starts at the length of the tag and so relies on etiquette being declared, and therefore
    // initialised, before it. A clone starts from its own longer tag: "a'" gives 2.
    eAccentPrononciation accent = static_cast<eAccentPrononciation>(etiquette.size());

private:
    void Recu(char const *quoi, Reglage *p)
    {
        Note(quoi);
        recus[quoi] = p;
    }
};

} // namespace essai_catalogue
