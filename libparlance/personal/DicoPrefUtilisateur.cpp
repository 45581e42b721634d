/*
 * Turns preference records into text and back, and settles each record's name and its standing
 * against network declarations. Stored text is cut at ";" into records, at "&" into pairs and at
 * "=" into key and value, and only then percent-decoded. The parsing constructors run Parse first
 * and NommeSelonFichier second, because the naming step needs the path and leaves a name already
 * read untouched. The static helpers work on whole lists, matching network declarations to records
 * by path.
 */
#include "libparlance/personal/DicoPrefUtilisateur.h"

#include <string>

#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/InfoDicoReseau.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/FichierListeAlertes_p.h"
#include "libparlance/personal/PrefsLing.h"

// These key texts are part of the stored format. Parse compares them exactly and skips unknown
// keys silently, so changing one makes the matching values in existing strings disappear without
// an error.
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

// Keeps empty pieces: n separators give n + 1 pieces, so "a;b;" gives "a", "b" and "", and an
// empty text gives one empty piece. Callers drop the empty ones themselves.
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

// Escaping the separators keeps a value in one piece when it is cut again: a path holding "A&B" is
// written with "A%26B".
UniChaine Encode(UniChaine const &valeur)
{
    return valeur.DonneChaineEchappayPourcent(UniChaine(), kReserves);
}

// Must be applied after the cutting, never to a whole record, or an escaped "&", "=" or ";" inside
// a value would act as a separator.
UniChaine Decode(Vue valeur)
{
    return UniChaine(valeur).DonneChaineDesechappeePourcent();
}

// The (key, value) pairs of one record, in order; pieces that are not exactly
// one key and one value are left out.
std::vector<std::pair<Texte, Texte>> Paires(Vue serialise)
{
    std::vector<std::pair<Texte, Texte>> paires;
    // Without this, a text value that ends the record, such as a path, would keep the ";" as its
    // last character.
    if (!serialise.empty() && serialise.back() == u';')
        serialise.remove_suffix(1);
    for (Texte const &piece : Decoupe(serialise, u'&')) {
        if (piece.empty())
            continue;
        std::vector<Texte> const kv = Decoupe(piece, u'=');
        // "a" gives one part and "a=b=c" three, so both are dropped; "a=" gives two and is kept
        // with an empty value.
        if (kv.size() == 2)
            paires.emplace_back(kv[0], kv[1]);
    }
    return paires;
}

char16_t const *Drapeau(bool valeur)
{
    return valeur ? u"1" : u"0";
}

// The value is appended as it stands, so free text must already have gone through Encode.
void AjoutePaire(Texte &t, UniChaine const &cle, Vue valeur)
{
    if (!t.empty())
        t += u'&';
    t += cle.Texte();
    t += u'=';
    t += valeur;
}

} // namespace

DicoPrefUtilisateur::DicoPrefUtilisateur(UniChaine const &serialise)
{
    Parse(serialise);
    // With no context the file is never opened: the name is the record's own or comes from the
    // path.
    NommeSelonFichier(nullptr, false);
}

DicoPrefUtilisateur::DicoPrefUtilisateur(ContextePerso const &contexte, UniChaine const &serialise)
{
    Parse(serialise);
    // A list record names itself from the list file, any other from the
    // personal dictionary's header.
    NommeSelonFichier(&contexte, estListeAlertes && !estDicoPerso);
}

DicoPrefUtilisateur::DicoPrefUtilisateur(ContextePerso const &contexte, UniChemin const &chemin) : chemin(chemin)
{
    NommeSelonFichier(&contexte, false);
}

// States 1 and 2 both start active here. A type other than 1 or 2 leaves both kind flags false,
// and the name is then read as a personal dictionary's. The identifier stays empty.
DicoPrefUtilisateur::DicoPrefUtilisateur(ContextePerso const &contexte, InfoDicoReseau const &declaration)
    : estActif(declaration.etat != 0), estLectureSeule(declaration.lectureSeule), estPremierAffichage(false),
      chemin(declaration.chemin), estReseau(true), estListeAlertes(declaration.type == 2),
      estDicoPerso(declaration.type == 1)
{
    estPresent = !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin);
    NommeSelonFichier(&contexte, estListeAlertes);
}

DicoPrefUtilisateur::DicoPrefUtilisateur(ContextePerso const &contexte, UniChemin const &chemin,
                                         nbk::ChaineN const &identifiant, bool estReseau, bool estActif,
                                         bool estListeAlertes)
    : estActif(estActif), estPremierAffichage(false), chemin(chemin), identifiant(identifiant), estReseau(estReseau),
      estListeAlertes(estListeAlertes), estDicoPerso(!estListeAlertes)
{
    estPresent = !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin);
    NommeSelonFichier(&contexte, estListeAlertes);
}

void DicoPrefUtilisateur::Parse(UniChaine const &serialise)
{
    // These two are set even when their keys are absent, whereas estActif stays unset without an
    // "Actif" key, which lets DonneDicoPrefUtilisateur tell a user's choice from silence.
    estLectureSeule = false;
    estPremierAffichage = true;
    for (auto const &[cle, valeur] : Paires(serialise.Texte())) {
        // A flag is its exact value: "11", "12" or "x2" set nothing. The last
        // value of a record may still carry the record's ";".
        Vue drapeau(valeur);
        if (!drapeau.empty() && drapeau.back() == u';')
            drapeau.remove_suffix(1);
        bool const un = drapeau == u"1";
        bool const deux = drapeau == u"2";
        if (cle == kCleUUID.Texte()) {
            identifiant = nbk::ChaineN(Decode(valeur).Texte());
        } else if (cle == kCleChemin.Texte()) {
            chemin = UniChemin(Decode(valeur)).NormaliseSeparateurs();
        } else if (cle == kCleActif.Texte()) {
            estActif = un;
        } else if (cle == kCleLectureSeule.Texte()) {
            estLectureSeule = un;
        } else if (cle == kClePremierAffichage.Texte()) {
            estPremierAffichage = un;
        } else if (cle == kCleReseau.Texte()) {
            // "2" sets both flags, "1" sets network only, and any other value clears both.
            // Presence is taken from the record here, not checked on disk.
            estPresent = deux;
            estReseau = deux || un;
        } else if (cle == kCleGlossaire.Texte()) {
            estGlossaire = un;
        } else if (cle == kCleNomGlossaire.Texte()) {
            nom = Decode(valeur);
        } else if (cle == kCleTypDico.Texte()) {
            // Both flags are assigned together so that a repeated key leaves no mix of kinds: "1"
            // gives a dictionary, "2" a list, "0" neither. Without the key, the default of a
            // dictionary stands.
            estDicoPerso = un;
            estListeAlertes = deux;
        }
    }
}

void DicoPrefUtilisateur::NommeSelonFichier(ContextePerso const *contexte, bool commeListeAlertes)
{
    // A name already set wins, and the file is then not read at all.
    if (!nom.EstVide())
        return;
    if (contexte && !chemin.EstVide() && RoutinesFichier::FichierExiste(chemin)) {
        nom = commeListeAlertes ? personnel::LisNomListeAlertes(chemin) : CtrlDicoPerso::DonneAttributNom(*contexte, chemin);
        if (!nom.EstVide())
            return;
    }
    // Reached without a context, without an existing file, or when the file yields an empty name.
    nom = chemin.DonneDernierComposantCheminSaufExtension();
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
    // Presence is written only for a network record; a local one gives "0" whatever estPresent
    // holds, and reads back as not present.
    AjoutePaire(t, kCleReseau, estReseau ? (estPresent ? u"2" : u"1") : u"0");
    AjoutePaire(t, kCleLectureSeule, Drapeau(estLectureSeule.value_or(false)));
    // An unset flag is written as its default, here "1", so after a round trip it counts as set.
    AjoutePaire(t, kCleActif, Drapeau(estActif.value_or(true)));
    // Only a glossary stores its name; other records find theirs again through NommeSelonFichier
    // when loaded.
    if (estGlossaire) {
        AjoutePaire(t, kCleGlossaire, u"1");
        AjoutePaire(t, kCleNomGlossaire, Encode(nom).Texte());
    }
    AjoutePaire(t, kClePremierAffichage, Drapeau(estPremierAffichage.value_or(true)));
    // The dictionary flag is tested first, so a record with both flags set is written as "1".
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

// The optional flags compare as optionals: an unset estActif differs from one set to true,
// although DonneEstActif() returns true for both. Paths are compared by exact text, not through
// Egal.
bool DicoPrefUtilisateur::operator==(DicoPrefUtilisateur const &autre) const
{
    return chemin.Texte() == autre.chemin.Texte() && identifiant == autre.identifiant && estActif == autre.estActif &&
           estReseau == autre.estReseau && estLectureSeule == autre.estLectureSeule &&
           estGlossaire == autre.estGlossaire && nom.Texte() == autre.nom.Texte() &&
           estPremierAffichage == autre.estPremierAffichage && estDicoPerso == autre.estDicoPerso &&
           estListeAlertes == autre.estListeAlertes;
}

std::vector<DicoPrefUtilisateur> DicoPrefUtilisateur::DonneDicosPrefUtilisateur(UniChaine const &chaine)
{
    std::vector<DicoPrefUtilisateur> dicos;
    for (Texte const &piece : Decoupe(chaine.Texte(), u';'))
        if (!piece.empty())
            dicos.emplace_back(UniChaine(piece));
    return dicos;
}

std::vector<DicoPrefUtilisateur> DicoPrefUtilisateur::DonneDicosPrefUtilisateur(ContextePerso const &contexte,
                                                                                UniChaine const &chaine)
{
    std::vector<DicoPrefUtilisateur> dicos;
    // Each record without a name of its own may have its file opened here, so the cost grows with
    // the list.
    for (Texte const &piece : Decoupe(chaine.Texte(), u';'))
        if (!piece.empty())
            dicos.emplace_back(contexte, UniChaine(piece));
    return dicos;
}

bool DicoPrefUtilisateur::DonneDicoPrefUtilisateur(std::vector<DicoPrefUtilisateur> const &liste,
                                                   InfoDicoReseau const &declaration, DicoPrefUtilisateur &resultat)
{
    for (DicoPrefUtilisateur const &dico : liste) {
        if (!dico.chemin.Egal(declaration.chemin))
            continue;
        resultat = dico;
        resultat.estLectureSeule = declaration.lectureSeule;
        // State 2 overrides even a user's false. Otherwise the test asks whether the flag is
        // unset, not whether it is false: a user's false survives state 1, while an unset flag
        // becomes true for state 1 and false for state 0.
        if (declaration.etat == 2)
            resultat.estActif = true;
        else if (!resultat.estActif)
            resultat.estActif = declaration.etat == 1;
        return true;
    }
    return false;
}

bool DicoPrefUtilisateur::EstDansEmplacementParDefautReseau(ContextePerso const &contexte) const
{
    if (estListeAlertes)
        return false;
    UniChaine const dossier = contexte.DonnePrefsPrivees().DonneCheminDossierDicoPersoDefautReseau();
    // Only the folder directly holding the file is compared, so a file in a subfolder of the
    // default folder does not match.
    return !dossier.EstVide() && dossier.Egal(chemin.DonneChaineEnEnlevantDernierComposantChemin());
}

bool DicoPrefUtilisateur::EstDicoReseauSelonReseauIni(ContextePerso const &contexte) const
{
    if (estListeAlertes)
        return false;
    for (InfoDicoReseau const &declaration : contexte.DonnePrefsPrivees().DonneDicosPersoReseau())
        if (declaration.chemin.Egal(chemin))
            return true;
    return EstDansEmplacementParDefautReseau(contexte);
}

// Works on the pairs directly instead of building records, which spares the naming step and its
// file access.
std::vector<UniChemin> DicoPrefUtilisateur::DeserialiseValeurDicoChemins(UniChaine const &chaine)
{
    std::vector<UniChemin> chemins;
    for (Texte const &piece : Decoupe(chaine.Texte(), u';')) {
        if (piece.empty())
            continue;
        UniChemin chemin;
        bool glossaire = false;
        for (auto const &[cle, valeur] : Paires(piece)) {
            // The key alone marks a glossary here, whatever its value, so a record with
            // "Glossaire=0" is skipped too.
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
    // Set explicitly because an unset flag would read as active.
    d.estActif = false;
    d.estLectureSeule = true;
    d.estPremierAffichage = true;
    d.estPresent = true;
    d.estGlossaire = true;
    d.chemin = chemin.NormaliseSeparateurs();
    // Taken from the path without opening the file. As the name is then set, it is also what the
    // serialised form stores.
    d.nom = d.chemin.DonneDernierComposantCheminSaufExtension();
    return d;
}
