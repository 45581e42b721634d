#pragma once

#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

// One desktop entry file (the freedesktop.org format of menu entries, autostart
// entries and links): the keys of its "[Desktop Entry]" group, in order, with
// their string values unescaped, and the other groups ("[Desktop Action x]"...)
// with theirs, in the file's order, written back after the main group. Comments
// are not kept. The reader refuses damaged files (bytes that are not UTF-8, no
// "[Desktop Entry]" group, a group named twice, a line that is neither blank, a
// comment, a group header nor "key=value") rather than guess; the writer escapes
// every value, so a value cannot add a line, a key or a group.
class EntreeDesktop {
public:
    bool LisFichier(QString const &chemin);
    bool LisOctets(QByteArray const &octets);
    // Writes the file through a temporary file and a rename, creating its folder.
    bool EcrisFichier(QString const &chemin) const;
    QByteArray Octets() const;

    // The unescaped value, null when the key is absent.
    QString Valeur(QString const &cle) const;
    void Mets(QString const &cle, QString const &valeur);
    void Vide()
    {
        cles.clear();
        autresGroupes.clear();
    }

    // The other groups, by their names without brackets ("Desktop Action nouveau").
    QStringList Groupes() const;
    // A key of another group, null when the group or the key is absent.
    QString ValeurGroupe(QString const &groupe, QString const &cle) const;
    // Sets a key of another group, creating the group at the end.
    void MetsDansGroupe(QString const &groupe, QString const &cle, QString const &valeur);
    void SupprimeGroupe(QString const &groupe);
    // Removes a key of the main group.
    void Enleve(QString const &cle);

    // The escapes of string values: "\\", "\n", "\t", "\r", "\s".
    static QString Echappe(QString const &texte);
    static QString Desechappe(QString const &texte);
    // One argument of an "Exec" line between double quotes, with '"', '`', '$'
    // and '\' escaped and every '%' doubled.
    static QString CiteArgumentExec(QString const &argument);

    // The folders of this user's and of every user's autostart entries: the
    // first of XDG_CONFIG_HOME (else ~/.config) and of XDG_CONFIG_DIRS (else
    // /etc/xdg), followed by "/autostart". Relative settings are ignored.
    static QString DossierDemarrageUtilisateur();
    static QString DossierDemarrageMachine();
    // The user's menu entries: XDG_DATA_HOME (else ~/.local/share), "/applications".
    static QString DossierApplicationsUtilisateur();
    // Whether a name can be a file name of its own in a folder: not empty, not
    // "." or "..", without "/" or a zero character.
    static bool NomFichierSur(QString const &nom);

private:
    using Cles = std::vector<std::pair<QString, QString>>;
    Cles cles;
    std::vector<std::pair<QString, Cles>> autresGroupes;
};
