#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "libcorekit/strings/UniChaine.h"

class QString;

// A file-system path: a UniChaine with operations on its components and its
// extension. The operations treat the path as plain text and never touch the
// file system. The separator is "/" and the extension separator "."; the native
// form of a path is its own text (a backslash is an ordinary character of a name
// here, so nothing is rewritten). Comparisons are exact, unit for unit.
class UniChemin : public UniChaine {
public:
    UniChemin() = default;
    UniChemin(UniChaine &&s) noexcept : UniChaine(std::move(s)) {}
    UniChemin(UniChaine const &s) : UniChaine(s) {}
    UniChemin(UniChemin &&s) noexcept = default;
    UniChemin(UniChemin const &s) = default;
    UniChemin(std::string const &s, UniChaine::Codage c) : UniChaine(s, c) {}
    UniChemin(char const *p, UniChaine::Codage c, int n = -1) : UniChaine(p, c, n) {}
    UniChemin(char16_t const *p, int n) : UniChaine(p, n) {}
    UniChemin(std::u16string_view v) : UniChaine(v) {}
    UniChemin(QString const &q) : UniChaine(q) {}
    ~UniChemin() override;

    UniChemin &operator=(UniChemin &&s) noexcept = default;
    UniChemin &operator=(UniChemin const &s) = default;

    // The Qt string of the path in native form.
    operator QString() const;
    UniChemin NormaliseSeparateurs() const;
    static UniChemin DonneUniChaineSeparationChemin();
    static UniChemin DonneUniCheminSeparationExtension();

    // Appends composant after one separator (none after an empty path or one that
    // already ends with a separator); the component's leading separators are dropped.
    UniChemin &AjouteComposantChemin(UniChemin const &composant);
    UniChemin DonneChaineEnAjoutantComposantChemin(UniChemin const &composant) const;
    // Appends "." (unless the path already ends with one) and a non-empty extension.
    UniChemin &AjouteExtension(UniChemin const &extension);
    UniChemin AjouteExtension(UniChemin const &extension) const;
    // The path, ".", and the extension, always.
    UniChemin DonneChaineEnAjoutantExtension(UniChaine const &extension) const;

    // The parent: empty for a bare name, the root for a name under the root; a
    // trailing separator is removed as if it ended a component.
    UniChemin DonneChaineEnEnlevantDernierComposantChemin() const;
    // The extension is the text after the last "." of the last component; a point
    // in a folder name is not an extension. Without one, the path unchanged and
    // the empty path respectively.
    UniChemin DonneChaineEnEnlevantExtension() const;
    UniChemin DonneExtension() const;
    // The text after the last separator; the path unchanged when it has none.
    UniChemin DonneDernierComposantChemin() const;
    // The last component without its extension; a name that starts with its
    // only "." (such as ".profile") keeps it.
    UniChemin DonneDernierComposantCheminSaufExtension() const;
    // The parts between separators, empty ones included: "/a/b" gives "", "a", "b".
    std::vector<UniChemin> DonneLesComposantsChemin() const;
    // The long form of the path; paths here have no short form, so the path itself.
    UniChemin DonneCheminLong() const;

    // chemin without its leading folder debut. Equal paths give the empty path;
    // with entoure the rest is put between separators. When chemin does not lie
    // under debut (case matters), chemin unchanged.
    static UniChemin RetireCheminAuDebut(UniChemin const &chemin, UniChemin const &debut, bool entoure);

private:
    // 8-bit text without a code must not convert implicitly: an empty path.
    UniChemin(char const *);
    UniChemin(char *);
};

// The empty path, constant from load to unload.
extern UniChemin const kUniCheminNul;
