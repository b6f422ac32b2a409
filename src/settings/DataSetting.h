#pragma once

#include <string>
#include <vector>

#include "data/Singleton.h"
#include "settings/DataSettingSave.h"

namespace settings {

// The player's settings and the language. At the first start the language follows the device;
// the stored language is applied at every start. Every setter saves at once.
class DataSetting : public data::Singleton<DataSetting> {
public:
    using Language = settings::Language;
    using Orientation = settings::Orientation;

    void Awake() override { InitData(); }

    void InitData();
    void Save();

    bool GetGameSound() const { return save_.sound; }
    void SetGameSound(bool soun) { Set(save_.sound, soun); }
    bool GetGameMusic() const { return save_.music; }
    void SetGameMusic(bool mus) { Set(save_.music, mus); }
    bool GetGameCardNum() const { return save_.cardnum; }
    void SetGameCardNum(bool carn) { Set(save_.cardnum, carn); }
    bool GetGameHandType() const { return save_.handtype; }
    void SetGameHandType(bool hantp) { Set(save_.handtype, hantp); }
    bool GetNotification() const { return save_.notification; }
    void SetNotification(bool value) { Set(save_.notification, value); }
    int GetThemeBg() const { return save_.themeBg; }
    void SetThemeBg(int bg) { Set(save_.themeBg, bg); }
    int GetThemeCardFront() const { return save_.themeCardFront; }
    void SetThemeCardFront(int front) { Set(save_.themeCardFront, front); }
    int GetThemeCardBack() const { return save_.themeCardBack; }
    void SetThemeCardBack(int back) { Set(save_.themeCardBack, back); }
    bool GetShowWinnable() const { return save_.showWinnable; }
    void SetShowWinnable(bool show) { Set(save_.showWinnable, show); }

    const std::vector<int>& GetUnLockThemeBg() const { return save_.unLockThemeBg; }
    const std::vector<int>& GetUnLockThemeFront() const { return save_.unLockThemeFront; }
    const std::vector<int>& GetUnLockThemeBack() const { return save_.unLockThemeBack; }
    // Adds the id and saves when it is not yet unlocked; otherwise does nothing.
    void SetUnLockThemeBg(int bg) { Unlock(save_.unLockThemeBg, bg); }
    void SetUnLockCardFront(int front) { Unlock(save_.unLockThemeFront, front); }
    void SetUnLockCardBack(int back) { Unlock(save_.unLockThemeBack, back); }

    Language GetLanguage() const { return save_.language; }
    // Stores the language and, when it is one of the eleven, hands its code to the package.
    void SetLanguage(Language language);
    // The text of a term in the column of the stored language (English for a stored value
    // outside the table); a key without a term gives the key itself.
    std::string GetTextByKey(const std::string& key) const;

    const DataSettingSave& GetData() const { return save_; }

private:
    template <class T>
    void Set(T& field, T value) {
        field = value;
        Save();
    }
    void Unlock(std::vector<int>& list, int id);
    static Language InitLanguage();

    DataSettingSave save_;
};

}  // namespace settings
