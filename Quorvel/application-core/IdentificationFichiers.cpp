/*
 * Holds the file identification settings in one shared state, turns stored override values into
 * typed settings, and builds the text that identifies a window. The override readers change no
 * shared state themselves: they return a value or fill the caller's list, which must then be
 * handed to the setters.
 */
#include "Quorvel/application-core/IdentificationFichiers.h"

#include <utility>

#include <QFileInfo>
#include <QVariant>

#include "libcorekit/platform/SystemeFenetres.h"

namespace {

struct EtatIdentificationFichiers {
    bool activee = true;
    std::vector<UniChaine> extensions;
    bool fenetresMinimales = false;
};

EtatIdentificationFichiers &EtatIdentificationFichiersCourant()
{
    // Built on the first call, so a setter may run before any reader. Nothing locks it.
    static EtatIdentificationFichiers etat;
    return etat;
}

void AjouteChampIdentificationFenetre(QString &texte, char const *nom, QString const &valeur)
{
    texte += QString::fromLatin1(nom);
    texte += QStringLiteral("=\"");
    texte += valeur;
    texte += QStringLiteral("\";");
}

} // namespace

namespace IdentificationFichiers {

bool EstActivee() { return EtatIdentificationFichiersCourant().activee; }
void MetsActivee(bool activee) { EtatIdentificationFichiersCourant().activee = activee; }
// Gives a reference to the shared list, not a copy: a later MetsExtensions changes what the caller
// holds and invalidates its iterators.
std::vector<UniChaine> const &DonneExtensions() { return EtatIdentificationFichiersCourant().extensions; }
void MetsExtensions(std::vector<UniChaine> extensions)
{
    EtatIdentificationFichiersCourant().extensions = std::move(extensions);
}

std::vector<UniChaine> DecoupeExtensions(UniChaine const &texte)
{
    std::vector<UniChaine> parties;
    // "doc||odt|" gives "doc" and "odt". Spaces are kept, so "doc| odt" gives " odt" as its second
    // part.
    QStringList const morceaux = QString(texte).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    parties.reserve(static_cast<std::size_t>(morceaux.size()));
    for (QString const &morceau : morceaux)
        parties.emplace_back(morceau);
    return parties;
}

bool FenetresMinimales() { return EtatIdentificationFichiersCourant().fenetresMinimales; }
void MetsFenetresMinimales(bool minimales) { EtatIdentificationFichiersCourant().fenetresMinimales = minimales; }

} // namespace IdentificationFichiers

namespace ContournementsInstallation {

bool LisBooleen(QVariant const &valeur, bool defaut)
{
    // The stored type decides, without QVariant's own conversions: the text "true" gives the
    // default, as an absent value does, while the integer 5 gives true.
    switch (valeur.typeId()) {
        case QMetaType::Bool: return valeur.toBool();
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return valeur.toLongLong() != 0;
        default: return defaut;
    }
}

int NiveauJournal(QVariant const &valeur)
{
    switch (valeur.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            long long const niveau = valeur.toLongLong();
            // 2 is returned as it is; 3 gives -1 and so changes nothing.
            return niveau >= 0 && niveau <= 2 ? static_cast<int>(niveau) : -1;
        }
        default: return -1;
    }
}

bool LisExtensions(QVariant const &valeur, std::vector<UniChaine> &extensions)
{
    // On false the caller's list is untouched. An empty text is still a text: it returns true and
    // empties the list.
    if (valeur.typeId() != QMetaType::QString)
        return false;
    extensions = IdentificationFichiers::DecoupeExtensions(UniChaine(valeur.toString()));
    return true;
}

} // namespace ContournementsInstallation

UniChaine DonneTexteIdentificationFenetre(IdFenetre fenetre, bool sansTitre, UniChaine *nomExecutable)
{
    QString texte;
    // Leaves before nomExecutable is written, so the caller's string keeps its former content.
    if (fenetre == 0)
        return UniChaine();
    SystemeFenetres &systeme = SystemeFenetres::Courant();
    // The executable of the window's process, from its /proc entry.
    QString executable;
    int64_t const pid = systeme.Processus(fenetre);
    // The link target is a full path, of which the file name is kept: /usr/bin/editor gives
    // "editor". Without a positive process number the name stays empty, and the exe field is still
    // written.
    if (pid > 0)
        executable = QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget()).fileName();
    if (nomExecutable != nullptr)
        *nomExecutable = UniChaine(executable);
    AjouteChampIdentificationFenetre(texte, "exe", executable);
    AjouteChampIdentificationFenetre(texte, "classe", systeme.NomClasse(fenetre));
    if (!sansTitre)
        AjouteChampIdentificationFenetre(texte, "titre", systeme.Titre(fenetre));
    return UniChaine(texte);
}
