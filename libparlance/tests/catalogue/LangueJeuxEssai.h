/*
 * Turns each request for a settings set or a profile into something a test can read back: the
 * value of one node, or a line in the journal. Methods that return a set only describe it, through
 * Jeu, while those that apply one go through Applique, or ReglagesConseilles for the recommended
 * values, which note the call and write the value. Both ways read the same ValeursJeux, so their
 * results can be compared. The object remembers the positions of its added nodes rather than
 * pointers, which is how a clone finds its own.
 */
#pragma once

// A language settings object for the tests of the settings sets, profiles and
// personalisation: the recording language object of the catalogue's tests,
// given an integer setting "niveau" that each of its sets (defaults,
// recommended values, informal and careful usage, maximal and minimal
// sensitivity) puts at its own value, a sub-panel under the shared panel
// "Espaces", a personalisation question, and a journal line for every profile
// call with its arguments.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcorekit/settings/JeuxDeReglages.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/tests/catalogue/CatalogueEssai.h"

namespace essai_jeux {

using essai_catalogue::Journal;

// The value each set gives "niveau".
struct ValeursJeux {
    // The six defaults differ from each other and from 0, the value "niveau" starts with. After a
    // call the number alone tells which set was applied, or that none was.
    int defaut = 10;
    int conseille = 11;
    int informel = 12;
    int soigne = 13;
    int maximale = 14;
    int minimale = 15;
};

class LangueJeux : public essai_catalogue::Langue {
public:
    LangueJeux(eLangue langue, std::string etiquette, Journal &journal, ValeursJeux valeurs = {})
        : essai_catalogue::Langue(langue, std::move(etiquette), journal), valeurs(valeurs)
    {
        // The size before the insertion is the position of the node about to be added. Langue has
        // filled 0 to 6, so this is 7, and the two nodes that follow take 8 and 9. The identifier
        // uses the same number.
        kNiveau = tableaux[0].size();
        tableaux[0].push_back(new ReglageDeTypeEntier(IdReglage(Genre(), 0, kNiveau), kReglageEntierBornes,
                                                      ChaineLocalisable(), nullptr, ChaineLocalisable(), 0,
                                                      CleLangue("niveau").c_str(), 0, 0,
                                                      Reglage::kSynchroCommeParent));
        kEspaces = tableaux[0].size();
        // Like the base's sub-panels, it carries its language as value. It stays without parent
        // until MetsPanneauTypoEspaces attaches it.
        tableaux[0].push_back(new ReglageDeTypeEntier(IdReglage(Genre(), 0, kEspaces), kReglagePanneauLangue,
                                                      ChaineLocalisable(), nullptr, ChaineLocalisable(), 0, nullptr,
                                                      static_cast<int>(langue), 0, Reglage::kSynchroCommeParent));
        kQuestion = tableaux[0].size();
        tableaux[0].push_back(new ReglageDeTypeEntier(IdReglage(Genre(), 0, kQuestion), kReglageChoixListe,
                                                      ChaineLocalisable(), nullptr, ChaineLocalisable(), 0, nullptr,
                                                      0, 0, Reglage::kSynchroCommeParent));
        // The base constructor built its index before these nodes existed, so "niveau" could not
        // be found by key without this second call. The cloning constructor needs none: there the
        // base copies the complete table before indexing it.
        CreeMapReglagesParCle();
    }

    // The tables are cloned in order, so the added nodes keep their positions.
    LangueJeux(LangueJeux const &autre, Correspondance *correspondance)
        : essai_catalogue::Langue(autre, correspondance), valeurs(autre.valeurs), kNiveau(autre.kNiveau),
          kEspaces(autre.kEspaces), kQuestion(autre.kQuestion)
    {
    }

    // Reads the position in this object's own table on each call, so a clone returns its own node
    // and never that of its source.
    Reglage *Niveau() const { return tableaux[0][kNiveau]; }
    Reglage *SousPanneauEspaces() const { return tableaux[0][kEspaces]; }
    Reglage *Question() const { return tableaux[0][kQuestion]; }
    int ValeurNiveau() const { return Niveau()->ValeurEntier(); }

    std::unique_ptr<ReglagesMonolingues> Clone(Correspondance &correspondance) const override
    {
        // Without these two overrides a clone would be a plain Langue and lose the sets and the
        // added accessors.
        return std::make_unique<LangueJeux>(*this, &correspondance);
    }
    std::unique_ptr<ReglagesMonolingues> Clone() const override
    {
        return std::make_unique<LangueJeux>(*this, nullptr);
    }

    // The sub-panel joins the shared panel "Espaces", as a module's would.
    void MetsPanneauTypoEspaces(Reglage *p) override
    {
        // The base still records the call and the node, so tests that look at the journal see the
        // same line as with a plain Langue.
        essai_catalogue::Langue::MetsPanneauTypoEspaces(p);
        // A null panel is accepted and changes nothing. The parent check keeps a repeated call
        // from adding the sub-panel twice or moving it.
        if (p != nullptr && SousPanneauEspaces()->DonneParent() == nullptr)
            p->AjouteEnfant(SousPanneauEspaces());
    }

    // ---- Sets ----
    JeuDeReglages Jeu(int valeur) const { return {jeux_de_reglages::ElementJeuDeReglages(Niveau(), valeur)}; }
    // Describes the set without touching the node or the journal. With the defaults it holds the
    // single pair of "niveau" and 10.
    JeuDeReglages DonneJeuDeReglagesDeDefaut(ReglagesLing &) override { return Jeu(valeurs.defaut); }
    JeuDeReglages DonneJeuUsageInformel(ReglagesLing &) override { return Jeu(valeurs.informel); }
    JeuDeReglages DonneJeuUsageSoigne(ReglagesLing &) override { return Jeu(valeurs.soigne); }
    JeuDeReglages DonneJeuSensibiliteMaximale(ReglagesLing &) override { return Jeu(valeurs.maximale); }
    JeuDeReglages DonneJeuSensibiliteMinimale(ReglagesLing &) override { return Jeu(valeurs.minimale); }
    EnsembleJeuxDeReglages DonneJeuDeReglagesConseilles(ReglagesLing &, Reglage *) override
    {
        // The set is filed under the panel that holds this object's own sub-panel, unlike the
        // base, which files its set under "Ponctuation".
        return {{kPanneauTypoEspaces, Jeu(valeurs.conseille)}};
    }

    void ReglagesDeDefaut(ReglagesLing &) override { Applique("ReglagesDeDefaut", valeurs.defaut); }
    void UsageInformel(ReglagesLing &) override { Applique("UsageInformel", valeurs.informel); }
    void UsageSoigne(ReglagesLing &) override { Applique("UsageSoigne", valeurs.soigne); }
    void SensibiliteMaximale(ReglagesLing &) override { Applique("SensibiliteMaximale", valeurs.maximale); }
    void SensibiliteMinimale(ReglagesLing &) override { Applique("SensibiliteMinimale", valeurs.minimale); }
    // All its recommended values (null), or those of one of its panels; another
    // node changes nothing.
    void ReglagesConseilles(ReglagesLing &, Reglage *noeud) override
    {
        // Three nodes count as its own: null for everything, the sub-panel of "Espaces" and the
        // one of kind 7. The panel of kind 13 does not, although it belongs to this object too.
        bool const sien = noeud == nullptr || noeud == SousPanneauEspaces() ||
                          noeud == panneaux.at(static_cast<eTypePrefsLing>(7));
        // Null has to be tested first, because sien is true for it as well. An object tagged "a"
        // thus writes "a.ReglagesConseilles(tout)", or "panneau" or "autre" between the brackets.
        Note(std::string("ReglagesConseilles(") + (noeud == nullptr ? "tout" : sien ? "panneau" : "autre") + ")");
        if (sien)
            Niveau()->MetsValeur(valeurs.conseille);
    }

    // ---- Personalisation ----
    void DonneReglagesPersonnalisation(std::vector<Reglage *> &questions) const override
    {
        Note("DonneReglagesPersonnalisation");
        // Appends to the caller's list, so the questions of several languages can gather in one
        // vector.
        questions.push_back(Question());
    }
    void DonneAssociationReglagesPersonnalisation(Correspondance &association) const override
    {
        // Links the question to the setting its answer concerns. Entries of other objects in the
        // map are left alone.
        association[Question()] = Niveau();
    }
    void PersonnalisationCompletee() override { Note("PersonnalisationCompletee"); }
    void MetsPersonnalisationSelonFichierConfigurationReseau(int masque, int b, int c, int d) override
    {
        // All four numbers go into the line in the order received: 1, 2, 3, 4 ends in "(1,2,3,4)".
        // No setting is changed, as with the profile calls below.
        Note("MetsPersonnalisationSelonFichierConfigurationReseau(" + Args({masque, b, c, d}) + ")");
    }
    void DonneReglagesPourAnonymiseur(std::vector<Reglage *> &reglages) const override
    {
        reglages.push_back(Niveau());
    }

    // ---- Profiles ----
    void MetsPrefsCorrectionDesDicos(ReglagesLing &, eTypeCorrectionDonnees type) override
    {
        Note("MetsPrefsCorrectionDesDicos(" + Args({static_cast<int>(type)}) + ")");
    }
    void MetsPrefsTestDePerformance(ReglagesLing &) override { Note("MetsPrefsTestDePerformance"); }
    void MetsReglagesAnnotation() override { Note("MetsReglagesAnnotation"); }
    void MetsReglagesCompilDicoDefRefSlmt() override { Note("MetsReglagesCompilDicoDefRefSlmt"); }
    void MetsReglagesCompilation(eChoixReformeOrthog r, eChoixAmbigReforme a) override
    {
        Note("MetsReglagesCompilation(" + Args({static_cast<int>(r), static_cast<int>(a)}) + ")");
    }
    void MetsReglagesCompilationResumeEN(int v) override { Note("MetsReglagesCompilationResumeEN(" + Args({v}) + ")"); }
    void MetsReglagesPronomsFeminin() override { Note("MetsReglagesPronomsFeminin"); }
    void MetsReglagesCompileCombis(bool v) override { Note("MetsReglagesCompileCombis(" + Args({v}) + ")"); }
    void MetsReglagesExtraction() override { Note("MetsReglagesExtraction"); }
    void MetsReglagesTestsBombes(ReglagesLing &) override { Note("MetsReglagesTestsBombes"); }
    void MetsReglagesTouch(bool t, typRegion r, int v) override
    {
        // The bool becomes 1 or 0 in the list of integers, so true, region 2 and 5 would read
        // "1,2,5".
        Note("MetsReglagesTouch(" + Args({t, static_cast<int>(r), v}) + ")");
    }
    void MetsReglagesParavel(ReglagesLing &) override { Note("MetsReglagesParavel"); }
    void MetsReglagesServiceLibparlance() override { Note("MetsReglagesServiceLibparlance"); }
    void MetsReglagesVerifsCombis(ReglagesLing &) override { Note("MetsReglagesVerifsCombis"); }
    void MetsReglagesVerifsPhrases() override { Note("MetsReglagesVerifsPhrases"); }
    void MetsReglagesWebVigile() override { Note("MetsReglagesWebVigile"); }
    void MetsFlagsStandards() override { Note("MetsFlagsStandards"); }

    // Public and read at each call, so a test may change a number after construction and the next
    // set will use it. A clone receives a copy.
    ValeursJeux valeurs;

private:
    // Repeats the base constructor's rule, so the added nodes continue the same series of
    // identifiers.
    unsigned int Genre() const { return DonneLangue() == eLangue::Francais ? 2 : 3; }
    void Applique(char const *quoi, int valeur)
    {
        // The line carries the method's name only; the value applied is read from "niveau"
        // afterwards.
        Note(quoi);
        Niveau()->MetsValeur(valeur);
    }
    static std::string Args(std::initializer_list<int> valeurs)
    {
        std::string texte;
        for (int v : valeurs)
            texte += (texte.empty() ? "" : ",") + std::to_string(v);
        return texte;
    }

    // Positions in tableaux[0]. Both constructors replace these zeros; position 0 itself belongs
    // to a panel of the base.
    std::size_t kNiveau = 0;
    std::size_t kEspaces = 0;
    std::size_t kQuestion = 0;
};

} // namespace essai_jeux
