#pragma once
// Text lookup: every on-screen text is an English key looked up in the current language's table.

#include <map>
#include <string>

namespace df {

class L {
  public:
    // "Language" from the store, "cn" when unset.
    static std::string LanguageCode();
    // "data/languages/" + LanguageCode().
    static std::string FilePath();
    // Loads the table at filePath; a missing or malformed file is logged and the table kept as it was.
    // False when the file could not be used.
    static bool SetLocale(const std::string& filePath);
    // The translation of k, or k itself when the table has no (or an empty) entry. Line breaks in k are
    // looked up as backslash-n, the way the tables store them. The current language's file is read
    // on the first lookup only: when it is missing or broken that is reported once, and the English
    // table stands in for the Chinese one (an English player sees the keys, which are English).
    static std::string _(const std::string& k);
    // Forgets the table; the next lookup loads the current language's file.
    static void Reset();

    // The language a first start uses: English systems get "en", every other language "cn".
    // systemLanguage is a code or name such as "en", "en_US", "English", "zh", "fr".
    static std::string DefaultLanguageFor(const std::string& systemLanguage);
    // Start-up: when no language is stored yet, stores DefaultLanguageFor(systemLanguage).
    static void StoreDefaultLanguage(const std::string& systemLanguage);
    // The same with the device's language (fixed by an override in headless runs).
    static void StoreDefaultLanguage();

  private:
    static inline std::map<std::string, std::string> locale;
    static inline bool loaded = false;  // the current language's file has been read (or tried)
};

}  // namespace df
