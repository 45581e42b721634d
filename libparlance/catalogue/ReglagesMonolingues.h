#pragma once

// The settings of one language: a settings tree that a language module builds
// and hands to the personal context, whose catalogue (ReglagesLing) owns it,
// gives it the shared panels to fill and forwards most language questions to it.
// The object is abstract: the language modules implement it.
// ReglagesMonolinguesNeutres answers the neutral values, for a language whose
// module offers no settings of its own.
//
// The operations come in the order of the object's slots (after those of
// Reglages). "catalogue" is the calling ReglagesLing.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/JeuxDeReglages.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/settings/Reglages.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/catalogue/PanneauxReglages.h"

class AReglages;
class ReglagesLing;

// The pronunciation accent of a language's speech; 0 is none.
enum eAccentPrononciation : int32_t { kAccentAucun = 0 };
// Values the language modules define.
enum typRegion : int32_t;
enum eTypeCorrectionDonnees : int32_t;
enum eChoixReformeOrthog : int32_t;
enum eChoixAmbigReforme : int32_t;

class LIBPARLANCE_EXPORT ReglagesMonolingues : public Reglages {
public:
    using Correspondance = std::map<Reglage *, Reglage *>;
    using JeuDeReglages = jeux_de_reglages::JeuDeReglages;
    using EnsembleJeuxDeReglages = jeux_de_reglages::EnsembleJeuxDeReglages;

    // Empty; a copy; a copy that enters each pair (source node, its copy) in the
    // map.
    ReglagesMonolingues() = default;
    ReglagesMonolingues(ReglagesMonolingues const &autre) : Reglages(autre) {}
    ReglagesMonolingues(ReglagesMonolingues const &autre, Correspondance &correspondance)
        : Reglages(autre, correspondance)
    {
    }
    ReglagesMonolingues &operator=(ReglagesMonolingues const &) = delete;
    ~ReglagesMonolingues() override;

    // Attaches the language's search-engine settings under the root.
    virtual void AjouteMoteursRecherche(Reglage *racine) = 0;
    // The shared panels: the object keeps each and attaches its settings under it.
    virtual void MetsPanneauLangueGeneral(Reglage *panneau) = 0;
    virtual void MetsPanneauAuteur(Reglage *panneau) = 0;
    virtual void MetsPanneauLangage(Reglage *panneau) = 0;
    virtual void MetsPanneauConfusions(Reglage *panneau) = 0;
    virtual void MetsPanneauMajuscules(Reglage *panneau) = 0;
    virtual void MetsPanneauPonctuation(Reglage *panneau) = 0;
    virtual void MetsPanneauTypoGeneral(Reglage *panneau) = 0;
    virtual void MetsPanneauTypoEspaces(Reglage *panneau) = 0;
    virtual void MetsPanneauTypoConventions(Reglage *panneau) = 0;
    // Attaches the language's settings that no panel shows under the root.
    virtual void AjouteReglageHorsArborescence(Reglage *racine) = 0;
    // The root "Langue" and its panel "Auteur": the object keeps both.
    virtual void MetsRacineLangue(Reglage *racine, Reglage *panneauAuteur) = 0;
    // Adjusts the language's settings that depend on a changed node.
    virtual void AjusteReglagesDependants(Reglage *change) = 0;
    // Takes the settings a caller of the engine gives.
    virtual void AssigneReglagesLibQorv(AReglages const *reglages) = 0;
    // Deep copies owned by the caller; the first enters its pairs in the map.
    virtual std::unique_ptr<ReglagesMonolingues> Clone(Correspondance &correspondance) const = 0;
    virtual std::unique_ptr<ReglagesMonolingues> Clone() const = 0;
    virtual bool DoitAfficherPersonnalisation() const = 0;
    // Adds its pairs (question setting, real setting).
    virtual void DonneAssociationReglagesPersonnalisation(Correspondance &association) const = 0;
    // The identifier of one of its panels, or none.
    virtual std::optional<IdPanneauReglages> DonneIdPanneau(Reglage const *panneau) const = 0;
    // The language's part of each set of values.
    virtual JeuDeReglages DonneJeuDeReglagesDeDefaut(ReglagesLing &catalogue) = 0;
    virtual JeuDeReglages DonneJeuSensibiliteMaximale(ReglagesLing &catalogue) = 0;
    virtual JeuDeReglages DonneJeuSensibiliteMinimale(ReglagesLing &catalogue) = 0;
    virtual JeuDeReglages DonneJeuUsageSoigne(ReglagesLing &catalogue) = 0;
    virtual JeuDeReglages DonneJeuUsageInformel(ReglagesLing &catalogue) = 0;
    // Its recommended values by panel (of one panel's node, or all when null).
    virtual EnsembleJeuxDeReglages DonneJeuDeReglagesConseilles(ReglagesLing &catalogue, Reglage *noeud) = 0;
    virtual eLangue DonneLangue() const = 0;
    virtual std::vector<Reglage *> DonneMoteursRecherche() const = 0;
    // Its panel of that kind, or null.
    virtual Reglage *DonnePanneau(eTypePrefsLing type) const = 0;
    virtual void DonneReglagesPersonnalisation(std::vector<Reglage *> &questions) const = 0;
    virtual void DonneReglagesPourAnonymiseur(std::vector<Reglage *> &reglages) const = 0;
    virtual UniChaine DonneRegionPourRA() const = 0;
    virtual UniChaine DonneRegionPourSyntheseVocale() const = 0;
    virtual UniChaine DonneSymboleDevise() const = 0;
    virtual eAccentPrononciation DonneAccentPrononciation() const = 0;
    virtual int DonneValeurOrthoNationale() const = 0;
    virtual void MetsAccentPrononciation(eAccentPrononciation accent) = 0;
    virtual void BasculeAccentPrononciation() = 0;
    virtual void MetsFlagsStandards() = 0;
    // Turns its search engines on or off by name.
    virtual void MetsMoteursDeRecherche(std::map<UniChaine, bool> &moteurs) = 0;
    // The four integers given to the catalogue, mother-tongue mask first.
    virtual void MetsPersonnalisationSelonFichierConfigurationReseau(int masqueLangueMaternelle, int deuxieme,
                                                                     int troisieme, int quatrieme) = 0;
    // The profiles of the tools and services.
    virtual void MetsPrefsCorrectionDesDicos(ReglagesLing &catalogue, eTypeCorrectionDonnees type) = 0;
    virtual void MetsPrefsTestDePerformance(ReglagesLing &catalogue) = 0;
    virtual void MetsReglagesAnnotation() = 0;
    virtual void MetsReglagesCompilDicoDefRefSlmt() = 0;
    virtual void MetsReglagesCompilation(eChoixReformeOrthog reforme, eChoixAmbigReforme ambiguite) = 0;
    virtual void MetsReglagesCompilationResumeEN(int valeur) = 0;
    virtual void MetsReglagesPronomsFeminin() = 0;
    virtual void MetsReglagesCompileCombis(bool valeur) = 0;
    virtual void MetsReglagesExtraction() = 0;
    virtual void MetsReglagesTestsBombes(ReglagesLing &catalogue) = 0;
    virtual void MetsReglagesTouch(bool touch, typRegion region, int valeur) = 0;
    virtual void MetsReglagesParavel(ReglagesLing &catalogue) = 0;
    virtual void MetsReglagesServiceLibparlance() = 0;
    virtual void MetsReglagesVerifsCombis(ReglagesLing &catalogue) = 0;
    virtual void MetsReglagesVerifsPhrases() = 0;
    virtual void MetsReglagesWebVigile() = 0;
    // The user finished the personalisation questions.
    virtual void PersonnalisationCompletee() = 0;
    // The shared section "Espace fine" and setting "reglages.auteur.langueMaternelle":
    // the object keeps each.
    virtual void MetsSectionEspaceFine(Reglage *section) = 0;
    virtual void MetsReglageLangueMaternelle(Reglage *reglage) = 0;
    // Applies its values (recommended values of one panel's node, or all when null).
    virtual void ReglagesConseilles(ReglagesLing &catalogue, Reglage *noeud) = 0;
    virtual void ReglagesDeDefaut(ReglagesLing &catalogue) = 0;
    virtual void SensibiliteMaximale(ReglagesLing &catalogue) = 0;
    virtual void SensibiliteMinimale(ReglagesLing &catalogue) = 0;
    virtual void UsageInformel(ReglagesLing &catalogue) = 0;
    virtual void UsageSoigne(ReglagesLing &catalogue) = 0;
    // Validates its settings after a change of that node.
    virtual void ValideReglages(Reglage *change) = 0;
    virtual void VerifieReglagesApresChargementInitial() = 0;
};

// The settings of a language without settings of its own: no node, no panel,
// every question answered with its neutral value (false, 0, empty, none), and
// every change ignored. Language modules and tests derive from it to answer only
// what they offer.
class LIBPARLANCE_EXPORT ReglagesMonolinguesNeutres : public ReglagesMonolingues {
public:
    explicit ReglagesMonolinguesNeutres(eLangue langue) : langue(langue) {}
    ReglagesMonolinguesNeutres(ReglagesMonolinguesNeutres const &autre) = default;
    ReglagesMonolinguesNeutres(ReglagesMonolinguesNeutres const &autre, Correspondance &correspondance)
        : ReglagesMonolingues(autre, correspondance), langue(autre.langue)
    {
    }
    ~ReglagesMonolinguesNeutres() override;

    void AjouteMoteursRecherche(Reglage *) override {}
    void MetsPanneauLangueGeneral(Reglage *) override {}
    void MetsPanneauAuteur(Reglage *) override {}
    void MetsPanneauLangage(Reglage *) override {}
    void MetsPanneauConfusions(Reglage *) override {}
    void MetsPanneauMajuscules(Reglage *) override {}
    void MetsPanneauPonctuation(Reglage *) override {}
    void MetsPanneauTypoGeneral(Reglage *) override {}
    void MetsPanneauTypoEspaces(Reglage *) override {}
    void MetsPanneauTypoConventions(Reglage *) override {}
    void AjouteReglageHorsArborescence(Reglage *) override {}
    void MetsRacineLangue(Reglage *, Reglage *) override {}
    void AjusteReglagesDependants(Reglage *) override {}
    void AssigneReglagesLibQorv(AReglages const *) override {}
    std::unique_ptr<ReglagesMonolingues> Clone(Correspondance &correspondance) const override;
    std::unique_ptr<ReglagesMonolingues> Clone() const override;
    bool DoitAfficherPersonnalisation() const override { return false; }
    void DonneAssociationReglagesPersonnalisation(Correspondance &) const override {}
    std::optional<IdPanneauReglages> DonneIdPanneau(Reglage const *) const override { return std::nullopt; }
    JeuDeReglages DonneJeuDeReglagesDeDefaut(ReglagesLing &) override { return {}; }
    JeuDeReglages DonneJeuSensibiliteMaximale(ReglagesLing &) override { return {}; }
    JeuDeReglages DonneJeuSensibiliteMinimale(ReglagesLing &) override { return {}; }
    JeuDeReglages DonneJeuUsageSoigne(ReglagesLing &) override { return {}; }
    JeuDeReglages DonneJeuUsageInformel(ReglagesLing &) override { return {}; }
    EnsembleJeuxDeReglages DonneJeuDeReglagesConseilles(ReglagesLing &, Reglage *) override { return {}; }
    eLangue DonneLangue() const override { return langue; }
    std::vector<Reglage *> DonneMoteursRecherche() const override { return {}; }
    Reglage *DonnePanneau(eTypePrefsLing) const override { return nullptr; }
    void DonneReglagesPersonnalisation(std::vector<Reglage *> &) const override {}
    void DonneReglagesPourAnonymiseur(std::vector<Reglage *> &) const override {}
    UniChaine DonneRegionPourRA() const override { return UniChaine(); }
    UniChaine DonneRegionPourSyntheseVocale() const override { return UniChaine(); }
    UniChaine DonneSymboleDevise() const override { return UniChaine(u"$"); }
    eAccentPrononciation DonneAccentPrononciation() const override { return kAccentAucun; }
    int DonneValeurOrthoNationale() const override { return 0; }
    void MetsAccentPrononciation(eAccentPrononciation) override {}
    void BasculeAccentPrononciation() override {}
    void MetsFlagsStandards() override {}
    void MetsMoteursDeRecherche(std::map<UniChaine, bool> &) override {}
    void MetsPersonnalisationSelonFichierConfigurationReseau(int, int, int, int) override {}
    void MetsPrefsCorrectionDesDicos(ReglagesLing &, eTypeCorrectionDonnees) override {}
    void MetsPrefsTestDePerformance(ReglagesLing &) override {}
    void MetsReglagesAnnotation() override {}
    void MetsReglagesCompilDicoDefRefSlmt() override {}
    void MetsReglagesCompilation(eChoixReformeOrthog, eChoixAmbigReforme) override {}
    void MetsReglagesCompilationResumeEN(int) override {}
    void MetsReglagesPronomsFeminin() override {}
    void MetsReglagesCompileCombis(bool) override {}
    void MetsReglagesExtraction() override {}
    void MetsReglagesTestsBombes(ReglagesLing &) override {}
    void MetsReglagesTouch(bool, typRegion, int) override {}
    void MetsReglagesParavel(ReglagesLing &) override {}
    void MetsReglagesServiceLibparlance() override {}
    void MetsReglagesVerifsCombis(ReglagesLing &) override {}
    void MetsReglagesVerifsPhrases() override {}
    void MetsReglagesWebVigile() override {}
    void PersonnalisationCompletee() override {}
    void MetsSectionEspaceFine(Reglage *) override {}
    void MetsReglageLangueMaternelle(Reglage *) override {}
    void ReglagesConseilles(ReglagesLing &, Reglage *) override {}
    void ReglagesDeDefaut(ReglagesLing &) override {}
    void SensibiliteMaximale(ReglagesLing &) override {}
    void SensibiliteMinimale(ReglagesLing &) override {}
    void UsageInformel(ReglagesLing &) override {}
    void UsageSoigne(ReglagesLing &) override {}
    void ValideReglages(Reglage *) override {}
    void VerifieReglagesApresChargementInitial() override {}

private:
    eLangue langue;
};
