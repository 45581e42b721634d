#include "libappcore/connector/EnvironnementConnexion.h"

#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace EnvironnementConnexion {

namespace {

std::mutex verrou;
UniChaine cleFabricant;
UniChaine adresseSite;
Dormeur dormeur;
TestRoot testRoot;
LecteurElevation lecteurElevation;

UniChaine Ruche(bool parUtilisateur)
{
    return parUtilisateur ? UniChaine(u"HKEY_CURRENT_USER/") : UniChaine(u"HKEY_LOCAL_MACHINE/");
}

} // namespace

UniChaine DonneCleFabricant()
{
    std::lock_guard<std::mutex> garde(verrou);
    return cleFabricant.EstVide() ? UniChaine(u"Software/Brenmar zuvivazoruzo inc.") : cleFabricant;
}

void MetsCleFabricant(UniChaine const &cle)
{
    std::lock_guard<std::mutex> garde(verrou);
    cleFabricant = cle;
}

UniChaine DonneCleMaker(bool parUtilisateur)
{
    return Ruche(parUtilisateur) + DonneCleFabricant();
}

UniChaine DonneCleRacineProduit(bool parUtilisateur)
{
    return DonneCleMaker(parUtilisateur) + UniChaine(u"/Quorvel");
}

UniChaine DonneCleProduit(bool parUtilisateur, char16_t const *version)
{
    return DonneCleRacineProduit(parUtilisateur) + UniChaine(u"/") + UniChaine(version);
}

UniChaine DonneCleRacineVorlink(bool parUtilisateur)
{
    return DonneCleMaker(parUtilisateur) + UniChaine(u"/Vorlink");
}

UniChaine DonneCleVorlink(bool parUtilisateur, char16_t const *version)
{
    return DonneCleRacineVorlink(parUtilisateur) + UniChaine(u"/") + UniChaine(version);
}

UniChaine DonneAdresseSiteBrenmar()
{
    std::lock_guard<std::mutex> garde(verrou);
    return adresseSite.EstVide() ? UniChaine(u"https://www.brenmar.com") : adresseSite;
}

void MetsAdresseSiteBrenmar(UniChaine const &adresse)
{
    std::lock_guard<std::mutex> garde(verrou);
    adresseSite = adresse;
}

void Dors(int ms)
{
    Dormeur d;
    {
        std::lock_guard<std::mutex> garde(verrou);
        d = dormeur;
    }
    if (d)
        d(ms);
    else if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void MetsDormeur(Dormeur nouveau)
{
    std::lock_guard<std::mutex> garde(verrou);
    dormeur = std::move(nouveau);
}

bool ProcessusEstRoot()
{
    TestRoot t;
    {
        std::lock_guard<std::mutex> garde(verrou);
        t = testRoot;
    }
    return t ? t() : ::geteuid() == 0;
}

void MetsTestRoot(TestRoot test)
{
    std::lock_guard<std::mutex> garde(verrou);
    testRoot = std::move(test);
}

int DonneEtatElevation(int64_t pid)
{
    LecteurElevation l;
    {
        std::lock_guard<std::mutex> garde(verrou);
        l = lecteurElevation;
    }
    return l ? l(pid) : static_cast<int>(RoutinesVista::DonneEtatElevationDeApplicationX(pid));
}

void MetsLecteurElevation(LecteurElevation lecteur)
{
    std::lock_guard<std::mutex> garde(verrou);
    lecteurElevation = std::move(lecteur);
}

} // namespace EnvironnementConnexion
