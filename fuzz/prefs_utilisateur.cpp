// The user's preference records of personal documents, as the linguistic
// preferences keep them (one string of ";"-terminated records): every record
// read, written again and read back equal, and the path list read from the same
// string.

#include <string>
#include <vector>

#include "fuzz/GraineFuzz.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"

namespace {

std::string EnOctets(UniChaine const &texte)
{
    return to_string(texte);
}

// What a record means: a flag the record leaves unset is written as its default,
// and only a glossary's name is written (other records take theirs from the file).
bool MemeEffet(DicoPrefUtilisateur const &a, DicoPrefUtilisateur const &b)
{
    return a.chemin.Texte() == b.chemin.Texte() && a.identifiant == b.identifiant &&
           a.DonneEstActif() == b.DonneEstActif() && a.DonneEstLectureSeule() == b.DonneEstLectureSeule() &&
           a.DonneEstPremierAffichage() == b.DonneEstPremierAffichage() && a.estReseau == b.estReseau &&
           a.estGlossaire == b.estGlossaire && (!a.estGlossaire || a.nom.Texte() == b.nom.Texte()) &&
           a.estDicoPerso == b.estDicoPerso && (a.estDicoPerso || a.estListeAlertes == b.estListeAlertes);
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    DicoPrefUtilisateur dico;
    dico.chemin = UniChemin(UniChaine(u"/home/moi/Mes mots & co;=.dic"));
    dico.identifiant = nbk::ChaineN(u"0f8fad5b-d9cb-469f-a165-70867728950e");
    dico.estActif = true;
    dico.estLectureSeule = false;
    dico.estPremierAffichage = false;
    dico.nom = UniChaine(u"Mes mots");
    DicoPrefUtilisateur glossaire = DicoPrefUtilisateur::DonneGlossairePrefUtilisateur(
        UniChemin(UniChaine(u"/srv/glossaires/voile%20=&.glo")));
    glossaire.nom = UniChaine(u"Voile ; « mer »");
    DicoPrefUtilisateur liste;
    liste.chemin = UniChemin(UniChaine(u"/home/moi/Règles.aprs"));
    liste.identifiant = nbk::ChaineN(u"id non UUID & autre");
    liste.estReseau = true;
    liste.estListeAlertes = true;
    liste.estDicoPerso = false;
    return {EnOctets(dico.DonneChaineSerialisay()),
            EnOctets(dico.DonneChaineSerialisay() + glossaire.DonneChaineSerialisay() + liste.DonneChaineSerialisay()),
            EnOctets(glossaire.DonneCheminSerialisay())};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    UniChaine const chaine(std::string(reinterpret_cast<char const *>(donnees), taille), UniChaine::kCodageUTF8);
    std::vector<DicoPrefUtilisateur> const lus = DicoPrefUtilisateur::DonneDicosPrefUtilisateur(chaine);
    UniChaine ecrite;
    for (DicoPrefUtilisateur const &d : lus) {
        ecrite += d.DonneChaineSerialisay();
        d.DonneCheminSerialisay();
    }
    std::vector<DicoPrefUtilisateur> const relus = DicoPrefUtilisateur::DonneDicosPrefUtilisateur(ecrite);
    if (relus.size() != lus.size())
        __builtin_trap(); // what the writer wrote must read back
    for (std::size_t i = 0; i < lus.size(); ++i)
        if (!MemeEffet(relus[i], lus[i]))
            __builtin_trap();
    DicoPrefUtilisateur::DeserialiseValeurDicoChemins(chaine);
    DicoPrefUtilisateur const un(chaine);
    un.DonneChaineSerialisay();
    return 0;
}
