// The entry of the dictionary works' benchmarks: the real engine on the staged
// modules, in a temporary home and hives so that no user file is read or
// written, offscreen, with the program's settings loaded. The engine's
// personal context is given to the benchmarks before they run.
#pragma once

#include <utility>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "libcorekit/platform/InfosApplication.h"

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
