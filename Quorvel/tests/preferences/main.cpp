#include <QApplication>
#include <QTemporaryDir>

#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/EnvironnementEssais.h"

// One application and one started engine (the staged French and English
// modules) for every test; the recording application object stays installed.
int main(int argc, char **argv)
{
    QTemporaryDir racine;
    soutien_quorvel::PrepareEnvironnementEssais(racine.path());
    QApplication app(argc, argv);
    soutien_quorvel::PrepareApparenceEssais();
    int resultat = 1;
    {
        AppliEnregistreuse appli;
        if (appli.Appli::DemarreMoteur(false) != Appli::kDemarrageReussi)
            return 1;
        essais_preferences::AppliEssais() = &appli;
        resultat = soutien_quorvel::LanceEssais(argc, argv);
        essais_preferences::AppliEssais() = nullptr;
        appli.Appli::Arrete();
    }
    return resultat;
}
