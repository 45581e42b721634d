#include "libcorekit/settings/InfoDicoReseau.h"

#include <string>
#include <vector>

#include "libcorekit/foundation/RoutinesChainesC.h"

namespace {

constexpr char16_t kChemin[] = u"CHEMIN";
constexpr char16_t kLectureSeule[] = u"LECTURESEULE";
constexpr char16_t kActif[] = u"ACTIF";

int32_t EntierDe(std::u16string valeur)
{
    // The value of an entry met before a doubled separator carries that
    // separator at its end.
    while (!valeur.empty() && valeur.back() == InfoDicoReseau::kSeparateur)
        valeur.pop_back();
    std::string const utf8 = UniChaine::ConvertisseurUTF8DuFil().to_bytes(valeur);
    return mon_atoi(utf8.c_str());
}

} // namespace

UniChaine InfoDicoReseau::Serialise() const
{
    std::u16string texte = kChemin;
    texte += kAffactateur;
    texte += chemin.Texte();
    texte += kSeparateur;
    texte += kLectureSeule;
    texte += kAffactateur;
    texte += lectureSeule ? u'1' : u'0';
    texte += kSeparateur;
    texte += kActif;
    texte += kAffactateur;
    for (char c : std::to_string(etat))
        texte += static_cast<char16_t>(c);
    return UniChaine(texte);
}

void InfoDicoReseau::DeSerialise(UniChaine const &chaine)
{
    std::u16string const &texte = chaine.Texte();
    std::u16string const cles[] = {kChemin, kLectureSeule, kActif};
    // The starts of the entries: 0 and every separator followed by "KEY=".
    auto commenceEntree = [&](std::size_t position) {
        for (auto const &cle : cles)
            if (texte.compare(position, cle.size(), cle) == 0 && position + cle.size() < texte.size() &&
                texte[position + cle.size()] == kAffactateur)
                return true;
        return false;
    };
    std::vector<std::size_t> debuts{0};
    for (std::size_t i = 0; i < texte.size(); ++i)
        if (texte[i] == kSeparateur && commenceEntree(i + 1))
            debuts.push_back(i + 1);
    for (std::size_t k = 0; k < debuts.size(); ++k) {
        std::size_t const debut = debuts[k];
        std::size_t const fin = k + 1 < debuts.size() ? debuts[k + 1] - 1 : texte.size();
        std::u16string const entree = texte.substr(debut, fin - debut);
        std::size_t const egal = entree.find(kAffactateur);
        if (egal == std::u16string::npos || egal == 0 || egal + 1 >= entree.size())
            continue;
        std::u16string const cle = entree.substr(0, egal);
        std::u16string const valeur = entree.substr(egal + 1);
        if (cle == kChemin)
            chemin = UniChemin(UniChaine(valeur)).NormaliseSeparateurs();
        else if (cle == kLectureSeule)
            lectureSeule = EntierDe(valeur) != 0;
        else if (cle == kActif)
            etat = EntierDe(valeur);
    }
}
