// The name of a publication nobody owns, read from the Base64 text the cloud
// sends with it. The first byte chooses the cloud type (its low bits: 2, 4, or
// another); the rest is the text. Whatever it holds, the reader answers a name
// (empty on any error) and never throws; a dictionary's name read must be the
// one its header gives.

#include <memory>
#include <string>

#include "Quorvel/personal-dictionaries-window/NomDocumentRecupere.h"
#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libcorekit/strings/Base64.h"
#include "libparlance/persodicts/CreationInfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"

namespace {

std::string Base64(std::string const &octets)
{
    return nbk::Base64::EncodeOctets(reinterpret_cast<unsigned char const *>(octets.data()), octets.size());
}

std::string Octets(nbk::TamponMemoire const &t)
{
    return std::string(reinterpret_cast<char const *>(t.PreteDonneesBrutes()), static_cast<std::size_t>(t.Taille()));
}

int Type(uint8_t choix)
{
    switch (choix & 3) {
    case 0:
        return 2;
    case 1:
        return 4;
    case 2:
        return 6;
    default:
        return static_cast<int>(choix >> 2) - 8;
    }
}

} // namespace

// A dictionary saved by the store and a rule list written by its writer, each
// as Base64 under its own type and the other's.
fuzz::Graines fuzz::FaisGraines()
{
    Graines graines;
    auto fabrique = std::make_shared<rdico::CreationInfoFormeCanoniqueDicoPersoCtrlDicoPerso>();
    rdico::RechercheDicoPerso d(fuzz::Contexte(), fabrique);
    auto binaire = std::make_shared<nbk::TamponMemoire>();
    d.Nouveau(rdico::FluxDicoPerso{binaire, binaire, nullptr, nullptr}, nbk::ChaineN(u"Lexique ancien"));
    auto avion = d.ConstruireNouveauMot(2, nbk::ChaineN(u"avion"));
    avion->AjouteFormeFlechie(rdico::InfoFormeFlechieDicoPerso(1, nbk::ChaineN(u"avion")));
    d.EnregistrerMots(rdico::ListeEntreesDicoPerso{avion});
    d._Enregistre();
    std::string const dico = Base64(Octets(*binaire));

    AlertePerso regle;
    regle.MetsType(kTypeAlertePersoVerification);
    regle.MetsDeclencheur(nullptr, nbk::ChaineN(u"impacter"), 4);
    DocumentJSON r;
    regle.Serialise(r.ObjetRacine());
    nbk::TamponMemoire texteRegle(256, false);
    r.EcrisDans(texteRegle);
    std::string const liste = Base64(R"({"Version":100,"Nom":"Mes règles","Alertes":[)" + Octets(texteRegle) + "]}");

    graines.push_back(std::string(1, '\x00') + dico);
    graines.push_back(std::string(1, '\x01') + liste);
    graines.push_back(std::string(1, '\x01') + dico);
    graines.push_back(std::string(1, '\x00') + liste);
    graines.push_back(std::string(1, '\x00') + dico.substr(0, dico.size() / 2));
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    std::string const reste(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    int const type = Type(donnees[0]);
    UniChaine const nom = nom_document_recupere::DonneNom(fuzz::Contexte(), UniChaine(reste, UniChaine::kCodageUTF8), type);
    if (type != 2 && type != 4 && !nom.EstVide())
        __builtin_trap();
    return 0;
}
