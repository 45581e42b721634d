// Personal alert-rule lists (one JSON document each) and their rules. The first
// byte's low bits choose the reading: bit 0 imports, bit 1 gives new identifiers,
// bit 2 reads the rest as one rule object instead of a list. A list that reads is
// written again and must read back with as many rules; every rule read goes
// through the checks and the messages that the editor and the tables use.

#include <cstdio>
#include <memory>
#include <string>

#include "fuzz/ContexteFuzz.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/markup/DocumentJSON.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/ResultatImportationDicoPerso.h"

namespace {

std::string Texte(DocumentJSON const &document)
{
    nbk::TamponMemoire tampon(256, false);
    document.EcrisDans(tampon);
    return std::string(reinterpret_cast<char const *>(tampon.PreteDonneesBrutes()), tampon.Taille());
}

nbk::TamponMemoire Tampon(std::string const &texte)
{
    nbk::TamponMemoire t;
    t.Mets(reinterpret_cast<unsigned char const *>(texte.data()), texte.size());
    t.PositionneAuDebut();
    return t;
}

void Examine(AlertePerso const &alerte)
{
    alerte.EstOK();
    alerte.DonneMessageEstOK();
    alerte.DonneMessageHTML();
    alerte.DonneEtat();
    alerte.EstCorrectionDApostrophe();
    alerte.DonneCategAbregee();
    nbk::ChaineN const declencheur = alerte.DonneDeclencheurTexte();
    alerte.CorrespondAVariante(declencheur, true);
    alerte.CorrespondAFlexions({0, 1, 2}, declencheur);
    DocumentJSON ecrit;
    alerte.Serialise(ecrit.ObjetRacine());
    Texte(ecrit);
}

bool LisListe(std::string const &texte, bool importe, bool nouvelIdentifiant, std::size_t *nbAlertes)
{
    DicoAlertesPerso liste(fuzz::Contexte());
    ResultatImportationDicoPerso rapport;
    if (!liste.LisLeDico(Tampon(texte), rapport, importe, true, nouvelIdentifiant))
        return false;
    for (auto const &alerte : liste.DonneAlertes())
        Examine(*alerte);
    *nbAlertes = liste.DonneAlertes().size();
    // An import keeps the list's own envelope, which a list made here has not.
    if (importe)
        return true;
    DocumentJSON ecrit;
    liste.Serialise(ecrit.ObjetRacine());
    std::string const relu = Texte(ecrit);
    DicoAlertesPerso seconde(fuzz::Contexte());
    ResultatImportationDicoPerso rapport2;
    if (!seconde.LisLeDico(Tampon(relu), rapport2, false, true, false) ||
        seconde.DonneAlertes().size() != liste.DonneAlertes().size()) {
        std::fprintf(stderr, "written (%zu rules): %s\nread back: %zu rules\n", liste.DonneAlertes().size(),
                     relu.c_str(), seconde.DonneAlertes().size());
        __builtin_trap(); // what the writer wrote must read back
    }
    return true;
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    // Rules made as the editor makes them, written by the rule and list writers.
    AlertePerso textuelle;
    textuelle.MetsType(kTypeAlertePersoRemplacementTexte);
    textuelle.MetsDeclencheur(nullptr, nbk::ChaineN(u"pallier à"), 2);
    textuelle.MetsCorrection(nullptr, nbk::ChaineN(u"pallier"));
    textuelle.MetsExplication(nbk::ChaineN(u"<html>Transitif : <b>pallier</b> un problème.</html>"));
    textuelle.MetsExemples({{UniChaine(u"pallier un manque"), AlertePerso::kExemplePositif},
                            {UniChaine(u"pallier à un manque"), AlertePerso::kExempleNegatif}});
    textuelle.MetsDeclencheursSupp({{nbk::ChaineN(u"palier à"), nbk::ChaineN(u"pallier")}});
    AlertePerso::Variantes variantes;
    variantes.DecocheVariante(u"b", {u"b", u"a", u"c"});
    textuelle.MetsVariantes(variantes);
    AlertePerso verification;
    verification.MetsType(kTypeAlertePersoVerification);
    verification.MetsDeclencheur(nullptr, nbk::ChaineN(u"impacter"), 4);
    verification.MetsAttributsCasse(kCasseAlertePersoRespectee);

    Graines graines;
    for (AlertePerso const *a : {&textuelle, &verification}) {
        DocumentJSON d;
        a->Serialise(d.ObjetRacine());
        graines.push_back("\x04" + Texte(d));
    }
    std::string const regles = graines[0].substr(1) + "," + graines[1].substr(1);
    std::string const document = R"({"Version":100,"VersionQuorvel":"12.1.1397","Nom":"Mes règles",)"
                                 R"("GUID":"0f8fad5b-d9cb-469f-a165-70867728950e","Alertes":[)" +
                                 regles + R"(],"Inconnu":{"garde":[1,2.5,null]}})";
    DicoAlertesPerso liste(fuzz::Contexte());
    ResultatImportationDicoPerso rapport;
    if (liste.LisLeDico(Tampon(document), rapport, false, true, false)) {
        DocumentJSON d;
        liste.Serialise(d.ObjetRacine());
        graines.push_back(std::string(1, '\0') + Texte(d));
        graines.push_back("\x03" + Texte(d));
    }
    return graines;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    uint8_t const choix = donnees[0];
    std::string const texte(reinterpret_cast<char const *>(donnees) + 1, taille - 1);
    if ((choix & 4) != 0) {
        DocumentJSON document(Tampon(texte));
        if (!document.EstValide() || document.EstTableau())
            return 0;
        AlertePerso alerte;
        alerte.Deserialise(document.ObjetRacine(), (choix & 2) != 0);
        Examine(alerte);
        return 0;
    }
    std::size_t nb = 0;
    LisListe(texte, (choix & 1) != 0, (choix & 2) != 0, &nb);
    return 0;
}
