#include "libparlance/personal/DicoPrefUtilisateur.h"

#include <string>

#include "libcorekit/platform/RoutinesFichiersBase.h"

UniChaine const DicoPrefUtilisateur::kCleChemin("Chemin", UniChaine::kCodageUTF8);
UniChaine const DicoPrefUtilisateur::kCleUUID("UUID", UniChaine::kCodageUTF8);
UniChaine const DicoPrefUtilisateur::kCleReseau("Reseau", UniChaine::kCodageUTF8);
UniChaine const DicoPrefUtilisateur::kCleLectureSeule("LectureSeule", UniChaine::kCodageUTF8);
UniChaine const DicoPrefUtilisateur::kCleActif("Actif", UniChaine::kCodageUTF8);
UniChaine const DicoPrefUtilisateur::kCleGlossaire("Glossaire", UniChaine::kCodageUTF8);
UniChaine const DicoPrefUtilisateur::kCleNomGlossaire("NomGlossaire", UniChaine::kCodageUTF8);
UniChaine const DicoPrefUtilisateur::kClePremierAffichage("PremierAffichage", UniChaine::kCodageUTF8);
UniChaine const DicoPrefUtilisateur::kCleTypDico("typDico", UniChaine::kCodageUTF8);

namespace {

using Texte = std::u16string;
using Vue = std::u16string_view;

std::vector<Texte> Decoupe(Vue t, char16_t separateur)
{
    std::vector<Texte> morceaux;
    std::size_t debut = 0;
    while (true) {
        std::size_t const pos = t.find(separateur, debut);
        if (pos == Vue::npos) {
            morceaux.emplace_back(t.substr(debut));
            return morceaux;
        }
        morceaux.emplace_back(t.substr(debut, pos - debut));
        debut = pos + 1;
    }
}

// The three separators of the form, escaped whatever the platform keeps.
UniChaine const kReserves(u"&=;");

UniChaine Encode(UniChaine const &valeur)
{
    return valeur.DonneChaineEchappayPourcent(UniChaine(), kReserves);
}

UniChaine Decode(Vue valeur)
{
    return UniChaine(valeur).DonneChaineDesechappeePourcent();
}

// The (key, value) pairs of one record, in order; pieces that are not exactly
// one key and one value are left out.
std::vector<std::pair<Texte, Texte>> Paires(Vue serialise)
{
    std::vector<std::pair<Texte, Texte>> paires;
    if (!serialise.empty() && serialise.back() == u';')
        serialise.remove_suffix(1);
    for (Texte const &piece : Decoupe(serialise, u'&')) {
        if (piece.empty())
            continue;
        std::vector<Texte> const kv = Decoupe(piece, u'=');
        if (kv.size() == 2)
            paires.emplace_back(kv[0], kv[1]);
    }
    return paires;
}

char16_t const *Drapeau(bool valeur)
{
    return valeur ? u"1" : u"0";
}

void AjoutePaire(Texte &t, UniChaine const &cle, Vue valeur)
{
    if (!t.empty())
        t += u'&';
    t += cle.Texte();
    t += u'=';
    t += valeur;
}

} // namespace

DicoPrefUtilisateur::DicoPrefUtilisateur(UniChaine const &serialise, LecteurNom const &lecteurNom)
    : estLectureSeule(false), estPremierAffichage(true)
{
    for (auto const &[cle, valeur] : Paires(serialise.Texte())) {
        if (cle == kCleUUID.Texte()) {
            identifiant = nbk::ChaineN(Decode(valeur).Texte());
        } else if (cle == kCleChemin.Texte()) {
            chemin = UniChemin(Decode(valeur)).NormaliseSeparateurs();
        } else if (cle == kCleActif.Texte()) {
            estActif = valeur == u"1";
        } else if (cle == kCleLectureSeule.Texte()) {
            estLectureSeule = valeur == u"1";
        } else if (cle == kClePremierAffichage.Texte()) {
            estPremierAffichage = valeur == u"1";
        } else if (cle == kCleReseau.Texte()) {
            estPresent = valeur == u"2";
            estReseau = valeur == u"2" || valeur == u"1";
        } else if (cle == kCleGlossaire.Texte()) {
            estGlossaire = valeur == u"1";
        } else if (cle == kCleNomGlossaire.Texte()) {
            nom = Decode(valeur);
        } else if (cle == kCleTypDico.Texte()) {
            estDicoPerso = valeur == u"1";
            estListeAlertes = valeur == u"2";
        }
    }
    if (nom.EstVide())
        nom = NomSelonFichier(chemin, lecteurNom);
}

UniChaine DicoPrefUtilisateur::DonneCheminSerialisay() const
{
    return Encode(chemin);
}

UniChaine DicoPrefUtilisateur::DonneChaineSerialisay() const
{
    Texte t;
    AjoutePaire(t, kCleChemin, DonneCheminSerialisay().Texte());
    AjoutePaire(t, kCleUUID, Encode(UniChaine(identifiant)).Texte());
    AjoutePaire(t, kCleReseau, estReseau ? (estPresent ? u"2" : u"1") : u"0");
    AjoutePaire(t, kCleLectureSeule, Drapeau(estLectureSeule.value_or(false)));
    AjoutePaire(t, kCleActif, Drapeau(estActif.value_or(true)));
    if (estGlossaire) {
        AjoutePaire(t, kCleGlossaire, u"1");
        AjoutePaire(t, kCleNomGlossaire, Encode(nom).Texte());
    }
    AjoutePaire(t, kClePremierAffichage, Drapeau(estPremierAffichage.value_or(true)));
    AjoutePaire(t, kCleTypDico, estDicoPerso ? u"1" : estListeAlertes ? u"2" : u"0");
    t += u';';
    return UniChaine(t);
}

bool DicoPrefUtilisateur::DonneEstActif(bool &defini) const
{
    defini = estActif.has_value();
    return DonneEstActif();
}

bool DicoPrefUtilisateur::DonneEstLectureSeule(bool &defini) const
{
    defini = estLectureSeule.has_value();
    return DonneEstLectureSeule();
}

bool DicoPrefUtilisateur::DonneEstPremierAffichage(bool &defini) const
{
    defini = estPremierAffichage.has_value();
    return DonneEstPremierAffichage();
}

bool DicoPrefUtilisateur::operator==(DicoPrefUtilisateur const &autre) const
{
    return chemin.Texte() == autre.chemin.Texte() && identifiant == autre.identifiant && estActif == autre.estActif &&
           estReseau == autre.estReseau && estLectureSeule == autre.estLectureSeule &&
           estGlossaire == autre.estGlossaire && nom.Texte() == autre.nom.Texte() &&
           estPremierAffichage == autre.estPremierAffichage && estDicoPerso == autre.estDicoPerso &&
           estListeAlertes == autre.estListeAlertes;
}

std::vector<DicoPrefUtilisateur> DicoPrefUtilisateur::DonneDicosPrefUtilisateur(UniChaine const &chaine,
                                                                                LecteurNom const &lecteurNom)
{
    std::vector<DicoPrefUtilisateur> dicos;
    for (Texte const &piece : Decoupe(chaine.Texte(), u';'))
        if (!piece.empty())
            dicos.emplace_back(UniChaine(piece), lecteurNom);
    return dicos;
}

std::vector<UniChemin> DicoPrefUtilisateur::DeserialiseValeurDicoChemins(UniChaine const &chaine)
{
    std::vector<UniChemin> chemins;
    for (Texte const &piece : Decoupe(chaine.Texte(), u';')) {
        if (piece.empty())
            continue;
        UniChemin chemin;
        bool glossaire = false;
        for (auto const &[cle, valeur] : Paires(piece)) {
            if (cle == kCleGlossaire.Texte())
                glossaire = true;
            else if (cle == kCleChemin.Texte())
                chemin = UniChemin(Decode(valeur)).NormaliseSeparateurs();
        }
        if (!glossaire && !chemin.EstVide())
            chemins.push_back(std::move(chemin));
    }
    return chemins;
}

DicoPrefUtilisateur DicoPrefUtilisateur::DonneGlossairePrefUtilisateur(UniChemin const &chemin)
{
    DicoPrefUtilisateur d;
    d.estActif = false;
    d.estLectureSeule = true;
    d.estPremierAffichage = true;
    d.estPresent = true;
    d.estGlossaire = true;
    d.chemin = chemin.NormaliseSeparateurs();
    d.nom = d.chemin.DonneDernierComposantCheminSaufExtension();
    return d;
}

UniChaine DicoPrefUtilisateur::NomSelonFichier(UniChemin const &chemin, LecteurNom const &lecteurNom)
{
    if (lecteurNom && !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin)) {
        UniChaine lu = lecteurNom(chemin);
        if (!lu.EstVide())
            return lu;
    }
    return chemin.DonneDernierComposantCheminSaufExtension();
}
