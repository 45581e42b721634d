// The entry of the dictionary works' benchmarks: the real engine on the staged
// modules, in a temporary home and hives so that no user file is read or
// written, offscreen, with the program's settings loaded. The engine's
// personal context is given to the benchmarks before they run.
#pragma once

#include <memory>
#include <utility>

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/dictionaries/IFenOuvrages.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

// The French word of that spelling as the works receive it from a page: a
// result of the engine's dictionaries that carries its encoded fragment.
inline std::unique_ptr<InterfaceRovavo_MotResultat> MotFrancaisOuvrages(ContextePerso &contexte, char16_t const *texte)
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, eLangue::Francais);
    for (auto const &f : trouvees)
        if (f && f->DonneChaine() == nbk::ChaineN(texte) && f->Langue() == eLangue::Francais)
            if (std::unique_ptr<InterfaceRovavo_MotResultat> mot{
                    interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte))};
                mot && !mot->DonneFragmentEncoday(false).EstVide())
                return mot;
    return nullptr;
}

// The works' owner in a benchmark: the engine's context, no link followed.
class ProprietaireBancOuvrages : public IFenOuvrages {
public:
    explicit ProprietaireBancOuvrages(ContextePerso *contexte) : contexte(contexte) {}
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }

private:
    ContextePerso *contexte;
};

// The rows of a model below a parent, at every depth.
inline int LignesModele(QAbstractItemModel const &modele, QModelIndex const &parent)
{
    int n = modele.rowCount(parent);
    for (int r = 0; r < modele.rowCount(parent); ++r)
        n += LignesModele(modele, modele.index(r, 0, parent));
    return n;
}

// The program's folder when QUORVEL_APP_DIR names none: the staged one the
// benchmark's target was built beside.
inline int LanceBancsOuvrages(int argc, char **argv, char const *dossierProgramme, ContextePerso *&contexte)
{
    QTemporaryDir racine;
    for (auto const &[variable, sous] : {std::pair{"QUORVEL_REGISTRY_USER_DIR", "/hkcu"},
                                         std::pair{"QUORVEL_REGISTRY_MACHINE_DIR", "/hklm"},
                                         std::pair{"XDG_CONFIG_HOME", "/config"},
                                         std::pair{"XDG_DATA_HOME", "/donnees"}})
        qputenv(variable, (racine.path() + QString::fromLatin1(sous)).toLocal8Bit());
    qputenv("HOME", racine.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("QUORVEL_APP_DIR"))
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(QString::fromUtf8(dossierProgramme)));
    {
        Appli appli;
        if (appli.DemarreMoteur(false) != Appli::kDemarrageReussi)
            return 1;
        contexte = appli.DonneContextePerso();
        ReglagesQuorvel::CreeInstance(appli.DonneContextePerso());
        PrefsQt::Cree(appli.DonneContextePerso())->RechargeJeuDeReglages();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        PrefsQt::LibereInstance();
        CtrlJeuxDeReglages::Detruis();
        ReglagesQuorvel::LibereInstance();
        appli.Arrete();
    }
    return 0;
}
