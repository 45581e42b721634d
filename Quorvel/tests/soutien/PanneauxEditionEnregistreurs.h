#pragma once

// The edit panels of the personal dictionaries window for the tests: the real
// abstract panels on the real controller, each widget replaced by plain
// values (text, checked, enabled, visible, menu entries, list rows). The
// panels record every call, and the test acts as a user would through their
// gestures (Saisis..., Coche..., Choisis...), which report an edit only while
// the panel is connected, as the widgets' signals would.
//
// Two rules are watched: a widget whose value the panel changes while its
// signals are connected would report that change as an edit of the user
// (ecrituresConnectees counts them), and the window counts the new current
// entries the controller receives (through the word list's replacements).

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "Quorvel/tests/soutien/FenDicoPersoEnregistreuse.h"

namespace soutien_quorvel {

// A field that receives search results, as the concrete fields do.
class ReceveurEnregistreur : public ReceveurRechercheALaFrappe {
public:
    using Suite = std::function<void(RechercheProposition const &, MotsResultats const &)>;
    explicit ReceveurEnregistreur(Suite suite = {}) : suite(std::move(suite)) {}
    ~ReceveurEnregistreur() override;
    void ChangePropositionsTerminay(RechercheProposition const &requete, MotsResultats resultats) override;

    // The forms of the last results, in order.
    QStringList Formes() const;
    // The encoded fragment of the last result of that form; empty when none.
    UniChaine Fragment(QString const &forme) const;

    int livraisons = 0;
    QString texte;
    MotsResultats resultats;
    bool basculeLangue = true;

private:
    Suite suite;
};

class SousPanneauAttributsEnregistreur : public SousPanneauAttributsAbs {
public:
    struct Item {
        QString sorte; // "radio", "case", "unique", "separateur", "groupe", "texte"
        uint32_t trait = 0;
        QString texte;
        bool coche = false;
        bool imbrique = false;
        int32_t parent = 0;
        bool actif = true;
    };
    void AjouteBoutonRadio(rdico::AttributDicoPerso const &a, bool coche, bool imbrique, int32_t parent) override;
    void AjouteCaseACocher(rdico::AttributDicoPerso const &a, bool coche, bool imbrique, int32_t parent,
                           bool actif) override;
    void AjouteSousAttributUnique(rdico::AttributDicoPerso const &a, bool coche, int32_t parent) override;
    void AjouteSeparateur(UniChaine const &texte, int32_t numero) override;
    void OuvreGroupeSousAttributs(UniChaine const &texte, uint32_t trait, bool coche) override;
    void Termine() override { ++terminaisons; }
    void Vide() override { items.clear(); }
    void AjouteTexteLigne(UniChaineFormatee const &texte, int32_t parent, bool actif) override;

    // The checkable item of that identifier or trait; null when none.
    Item const *Cherche(uint32_t trait) const;
    // "sorte:trait:texte:coche:actif" lines.
    QStringList Lignes() const;

    std::vector<Item> items;
    int terminaisons = 0;
    ContextePerso const *contexte = nullptr;
};

class PanneauAlerteEnregistreur : public PanneauAlerteAbs {
public:
    void AfficheMessages(std::vector<DAlerteInfo> const &liste, unsigned char e) override
    {
        messages = liste;
        etat = e;
    }
    void Efface() override { messages.clear(); }
    std::vector<DAlerteInfo> messages;
    unsigned char etat = 0;
};

class PanneauMotEnregistreur;

class PanneauFlexionEnregistreur : public PanneauFlexionAbs {
public:
    PanneauFlexionEnregistreur(PanneauMotEnregistreur *panneau, uint8_t sorte);
    void AppliqueSelection(std::vector<uint8_t> const &types, rdico::PanneauFlexions::BoutonSelection bouton,
                           bool actif) override;
    void MontreFlexion(uint8_t type, bool visible) override { champs[type].visible = visible; }
    void MetsTexteFlexion(UniChaine const &texte, uint8_t type) override;
    void MetsVisible(bool v) override { visible = v; }
    void DeconnecteSignaux() override { connecte = false; }
    void ConnecteSignaux() override { connecte = true; }

    // The user presses the button of that rank, or types into a field.
    void Presse(std::size_t rang);
    void SaisisForme(uint8_t type, QString const &texte);

    struct Champ {
        bool visible = false;
        QString texte;
    };
    std::map<uint8_t, Champ> champs;
    bool visible = false;
    bool connecte = true;
    QString boutonPresse;
    int ecrituresConnectees = 0;
};

class PanneauMotEnregistreur : public PanneauEditionDicoPersoAbs {
public:
    explicit PanneauMotEnregistreur(FenDicoPersoAbs *fenetre);
    ~PanneauMotEnregistreur() override;

    void MetsActif(bool a) override { actif = a; }
    void AfficheMessages(std::vector<DAlerteInfo> const &m, unsigned char e) override { alerte.AfficheMessages(m, e); }
    void Affiche() override;
    void EffaceMessages() override { alerte.Efface(); }
    bool AFocus() override { return focus; }
    void MetsFocusSurForme(UniChaine const &texte) override;
    void DonneFocus() override { focus = true; }
    PanneauAlerteAbs *DonnePanneauAlerte() override { return &alerte; }

    ReceveurRechercheALaFrappe *DonneReceveurTraduction() override { return &receveurTraduction; }
    void AfficheResultatsTraduction(MotsResultats const &c) override { candidatsAffiches = c.size(); }
    void MontreTraductions() override { traductionsVisibles = true; }
    void AjouteTraductionAffichee(InterfaceRovavo_MotResultat const &t) override;
    void CacheTraductions() override { traductionsVisibles = false; }
    void SelectionneTraduction(InterfaceRovavo_MotResultat const &) override {}
    void VideTraductions() override { traductions.clear(); }
    void MetsCaseAnalyse(bool c) override { Ecris(caseAnalyse, c); }
    void AfficheDefinition(MotModifiableDicoPerso const &mot) override;
    void AfficheGraphie(MotModifiableDicoPerso const &mot) override;
    void AfficheLangues(MotModifiableDicoPerso const &mot) override { langues = mot.DonneLangues(); }
    void EffaceZoneMessages() override { alerte.Efface(); }
    void CacheEditeurDefinition(bool c) override { definitionVisible = !c; }
    void DeconnecteSignaux() override;
    void RemplisMenuCategories(MotModifiableDicoPerso const &mot) override;
    void ConnecteSignaux() override;
    void AfficheCategorie(MotModifiableDicoPerso const &mot) override { categorie = mot.DonneCategorieMotReference(); }
    PanneauFlexionAbs *DonnePanneauFlexion(uint8_t sorte) override;
    std::vector<uint8_t> PreparePanneauxFlexion(MotModifiableDicoPerso const &mot) override;
    void MasquePanneau() override { visible = false; }

    // ---- The user's gestures ----
    void EntreDansGraphie() { DebuteEditionGraphie(); }
    void TapeGraphie(QString const &texte);
    void QuitteGraphie();
    void SaisisDefinition(QString const &texte);
    void CocheAnalyse(bool coche);
    void ChoisisCategorie(unsigned int categ);
    void ChoisisLangues(unsigned int masque);
    void CocheAttribut(uint32_t trait, bool coche);
    void TapeTraduction(QString const &texte);

    PanneauFlexionEnregistreur *Flexion(uint8_t sorte);
    // The inflection panel shown; null when none.
    PanneauFlexionEnregistreur *FlexionVisible();

    bool actif = false;
    bool visible = false;
    bool focus = false;
    bool connecte = true;
    QString titre;
    QString graphie;
    QString definition;
    bool definitionVisible = true;
    bool caseAnalyse = true;
    unsigned int langues = 0;
    unsigned int categorie = 0;
    std::vector<unsigned int> menuCategories;
    bool traductionsVisibles = false;
    QStringList traductions; // "form|fragment"
    std::size_t candidatsAffiches = 0;
    int ecrituresConnectees = 0;
    ReceveurEnregistreur receveurTraduction;
    PanneauAlerteEnregistreur alerte;
    SousPanneauAttributsEnregistreur attributsEnregistreur;
    std::map<uint8_t, std::unique_ptr<PanneauFlexionEnregistreur>> flexions;

private:
    template <typename T>
    void Ecris(T &champ, T const &valeur)
    {
        if (connecte && champ != valeur)
            ++ecrituresConnectees;
        champ = valeur;
    }
};

class PanneauRegleEnregistreur : public PanneauEditionDicoAlerteAbs {
public:
    explicit PanneauRegleEnregistreur(FenDicoPersoAbs *fenetre);
    ~PanneauRegleEnregistreur() override;

    void MetsActif(bool a) override { actif = a; }
    void AfficheMessages(std::vector<DAlerteInfo> const &m, unsigned char e) override { alerte.AfficheMessages(m, e); }
    void Affiche() override;
    void EffaceMessages() override { alerte.Efface(); }
    bool AFocus() override { return focus; }
    void MetsFocusSurForme(UniChaine const &texte) override;
    void FermeListesFlottantes() override { ++fermeturesListes; }
    void DonneFocus() override {}
    PanneauAlerteAbs *DonnePanneauAlerte() override { return &alerte; }

    void AnnuleRechercheDeclencheur() override;
    void AnnuleRechercheCorrection() override;
    void ActiveControle(int32_t genre, bool a) override { controles[genre].actif = a; }
    void AfficheTypeAlerte(MotModifiableDicoAlerte const &regle) override;
    void MetsTexteChampCorrectionMot(UniChaine const &texte) override;
    void AfficheExplication(MotModifiableDicoAlerte const &regle) override;
    void MetsTexteChampDeclencheur(UniChaine const &texte) override;
    void AfficheLangue(unsigned int masque, bool a) override;
    void MetsTexteChampCorrectionTexte(UniChaine const &texte) override;
    void AfficheTitre(MotModifiableDicoAlerte const &regle) override;
    void AfficheTitreFormes(bool v, UniChaine const &t) override;
    void CocheControle(int32_t genre, bool c) override { Ecris(controles[genre].coche, c); }
    void AnnuleRecherche(int32_t genre) override;
    void MetsTitreAffichage(UniChaine const &texte) override { titreAffichage = QString(texte); }
    bool SelectionneChoixRaccourci(bool) override { return false; }
    std::optional<bool> DonneEtatControle(int32_t genre) override;
    ReceveurRechercheALaFrappe *DonneReceveurDeclencheur() override { return &receveurDeclencheur; }
    ReceveurRechercheALaFrappe *DonneReceveurCorrection() override;
    std::optional<UniChaine> DonneTexteControle(int32_t genre) override;
    void DeconnecteSignaux() override { connecte = false; }
    void ConnecteSignaux() override { connecte = true; }
    void AfficheExemples() override;
    void AfficheDeclencheursSupp(MotModifiableDicoAlerte const &regle) override;
    void MasquePanneau() override { visible = false; }
    void MetsBasculeLangueCorrection(bool permise) override { receveurCorrectionTexte.basculeLangue = permise; }

    // ---- The user's gestures ----
    void TapeDeclencheur(QString const &texte);
    void ValideDeclencheur(QString const &texte);
    void TapeCorrection(QString const &texte);
    void ValideCorrection(QString const &texte);
    void ChoisisDeclencheur(QString const &forme);
    void ChoisisCorrection(QString const &forme);
    void CocheChoix(int32_t genre);
    void ChoisisTitre(QString const &titre);
    void Coche(int32_t identifiant, bool coche);

    struct Controle {
        QString texte;
        QString affiche;
        bool coche = false;
        bool actif = true;
        bool visible = true;
        bool erreur = false;
    };
    std::map<int32_t, Controle> controles;
    bool actif = false;
    bool visible = false;
    bool focus = false;
    bool connecte = true;
    QString titre;
    QString titreAffichage;
    QString titreFormes;
    bool formesVisibles = false;
    QStringList menuTitres;
    QString titreCoche;
    unsigned int langueCochee = 0;
    QStringList exemples;
    QStringList declencheursSupp;
    int fermeturesListes = 0;
    int ecrituresConnectees = 0;
    QStringList appels;
    ReceveurEnregistreur receveurDeclencheur;
    ReceveurEnregistreur receveurCorrectionTexte;
    ReceveurEnregistreur receveurCorrectionMot;
    PanneauAlerteEnregistreur alerte;
    SousPanneauAttributsEnregistreur formes;

private:
    template <typename T>
    void Ecris(T &champ, T const &valeur)
    {
        if (connecte && champ != valeur)
            ++ecrituresConnectees;
        champ = valeur;
    }
};

// The recording window with the two panels: the one of the selected
// document's kind shows the current entry when the controller asks, and
// receives the messages and the requests the window forwards.
class FenDicoPersoAvecPanneaux : public FenDicoPersoEnregistreuse {
public:
    explicit FenDicoPersoAvecPanneaux(ContextePerso *contexte);
    ~FenDicoPersoAvecPanneaux() override;

    void MetsAJourPanneauEdition() override;
    void AfficheMessagesPanneau(std::vector<DAlerteInfo> const &messages) override;
    void EffaceMessagesPanneau() override;
    void TransmetsAuPanneauEdition(bool force, bool quitte) override;
    void DonneFocusPanneauEdition() override;

    // The panel of the selected document's kind; null for none.
    PanneauEditionAbs *PanneauCourant();
    // The new current entries handed to the controller so far.
    int NouvellesEntrees() const { return vueMots.remplacements; }

    std::unique_ptr<PanneauMotEnregistreur> panneauMot;
    std::unique_ptr<PanneauRegleEnregistreur> panneauRegle;
};

} // namespace soutien_quorvel
