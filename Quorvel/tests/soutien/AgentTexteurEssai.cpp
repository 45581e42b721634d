/*
 * Keeps a document as UTF-16 strings in memory so that a corrector can read, compare and rewrite
 * it with no host application. The agent hands out shared pointers to its own zones, so a
 * correction written through a zone shows in the agent's Texte() at once. Ranges run from debut up
 * to but not including fin. The read and write counters also count refused calls.
 */
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"

#include <algorithm>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libguikit/composites/ImageCommune.h"

namespace soutien_quorvel {

ZoneTexteEssai::ZoneTexteEssai(UniChaine id, std::u16string t) : identifiant(std::move(id)), texte(std::move(t)) {}

TexteZone ZoneTexteEssai::DonneTexteAvecAttributs() const { return TexteZone(nbk::ChaineN(std::u16string_view(texte))); }

bool ZoneTexteEssai::RemplaceDansCopie(int debut, int fin, UniChaine const &nouveau)
{
    // The sign of debut is tested before the cast, since a negative int would become a huge size.
    // For "abcd", the range 4 to 4 is accepted and appends, while 3 to 5 is refused and changes
    // nothing.
    if (debut < 0 || fin < debut || static_cast<std::size_t>(fin) > texte.size())
        return false;
    std::u16string const ajout(QString(nouveau).toStdU16String());
    // Replacing 1 to 3 of "abcd" with "xyz" gives "axyzd", so offsets after the range shift for
    // later calls.
    texte.replace(static_cast<std::size_t>(debut), static_cast<std::size_t>(fin - debut), ajout);
    return true;
}

bool ZoneTexteEssai::TexteCorrespond(int debut, int fin, nbk::ChaineN const &attendu) { return TexteEstEgal(debut, fin, attendu); }

bool ZoneTexteEssai::TexteEstEgal(int debut, int fin, nbk::ChaineN const &attendu)
{
    if (debut < 0 || fin < debut || static_cast<std::size_t>(fin) > texte.size())
        return false;
    // A view avoids a copy. An empty range matches only an empty expected text.
    std::u16string_view const morceau(texte.data() + debut, static_cast<std::size_t>(fin - debut));
    return morceau == attendu.Prete();
}

bool ZoneTexteEssai::CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveau, UniChaine const &contexte,
                                         int debutContexte, int finContexte, bool)
{
    ++nbEcritures;
    // A host refuses a correction when its text around the range is no
    // longer the one the corrector saw.
    if (refuseEcriture)
        return false;
    // An empty context skips this check. Otherwise it must run before the replacement, which could
    // move or alter the text it compares.
    if (!contexte.EstVide() && !TexteEstEgal(debutContexte, finContexte, nbk::ChaineN(std::u16string_view(contexte.Texte()))))
        return false;
    return RemplaceDansCopie(debut, fin, nouveau);
}

void ZoneTexteEssai::SelectionneIntervalle(int debut, int fin)
{
    debutSelection = debut;
    finSelection = fin;
}

AgentTexteurEssai::AgentTexteurEssai(std::vector<std::u16string> const &textes)
    : InterfaceTexteur(UniChaine(u"Id=\"0\"")), InterfaceAgentTexteur(UniChaine(u"Id=\"0\"")),
      InterfaceQuorvelAgentTexteur(UniChaine(u"Id=\"0\""))
{
    // Identifiers "0", "1" and so on equal the index that Zone and ModifieZone take.
    int n = 0;
    for (std::u16string const &texte : textes)
        zones.push_back(std::make_shared<ZoneTexteEssai>(UniChaine(QString::number(n++)), texte));
}

AgentTexteurEssai::~AgentTexteurEssai() = default;

// zone must be an index below the number of texts given at construction. Corrections written
// through a zone do not raise the change flag.
void AgentTexteurEssai::ModifieZone(std::size_t zone, std::u16string texte)
{
    zones[zone]->MetsTexte(std::move(texte));
    change = true;
}

QString AgentTexteurEssai::Texte() const
{
    QStringList parties;
    for (auto const &zone : zones)
        parties << QString::fromStdU16String(zone->Texte());
    return parties.join(QChar(u'\n'));
}

void AgentTexteurEssai::DonneZonesDeTexte(ListeZonesDeTexte &liste, ListeZonesDeTexte const &)
{
    ++nbLectures;
    if (refuseLecture)
        throw std::runtime_error("the document cannot be read");
    for (auto const &zone : zones)
        liste.push_back(zone);
}

bool AgentTexteurEssai::DocumentAChange()
{
    // Reading the flag clears it, so a second call answers false until ModifieZone runs again.
    bool const oui = change;
    change = false;
    return oui;
}

nbk::TamponMemoire *AgentTexteurEssai::DonneDonneesEtatCorrection()
{
    if (!etatParAgent || etatRecu.empty())
        return nullptr;
    // The caller receives a new buffer holding a copy, positioned at its start; the agent keeps no
    // pointer to it.
    auto *tampon = new nbk::TamponMemoire(etatRecu.size());
    tampon->Mets(etatRecu.data(), etatRecu.size());
    tampon->PositionneAuDebut();
    return tampon;
}

void AgentTexteurEssai::EnvoieEtatCorrection(nbk::TamponMemoire const &tampon)
{
    ++nbEtatsRecus;
    unsigned char const *octets = tampon.PreteDonneesBrutes();
    // The bytes are copied and stored even when etatParAgent is false; only the read back tests
    // that switch.
    etatRecu.assign(octets, octets + tampon.Taille());
}

} // namespace soutien_quorvel

void soutien_quorvel::AgentTexteurEssai::DonneIconeTexteur(ImageCommune &image)
{
    if (icone.isNull())
        return;
    // Prends works on a local copy, so icone stays as the test set it.
    QPixmap copie = icone;
    image.Prends(copie);
}
