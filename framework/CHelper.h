#pragma once
// Small helpers shared by the whole game: JSON bag access, the save file and
// its cipher, text-to-vector parsing, text building, node helpers,
// pointer-to-world conversion and vibration. Nearly everything is
// class-wide; the service instance itself carries no state.
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "framework/Singleton.h"

namespace eng {
class Node;
class Component;
}  // namespace eng
class Entity;

class CHelper : public Singleton<CHelper> {
public:
    using SingletonBase::GetDataByID;

    // ---- class-wide state
    // The one builder every StringBuilder call shares.
    static inline std::string mstrbuilder;
    // Selects VibrationCallback instead of the device's own vibration.
    static inline bool VibrationPlugin = false;
    static inline eng::RunAction VibrationCallback;
    // The cipher's initialisation vector: 16 bytes, a build setting.
    static const std::vector<std::uint8_t> _key1;

    // ---- JSON bags (every read and write of an entity's or the player's bag)
    // The value under prop; defaultValue when the bag is none or the name is
    // absent or holds null.
    static eng::Json GetJsonValue(const eng::Json& jsonObj, std::string_view prop, eng::Json defaultValue = nullptr);
    // Writes val under prop (none removes the name) into the bag, or into a
    // new object when the bag is none; returns the bag written.
    static eng::Json AddJsonValue(eng::Json jsonObj, std::string_view prop, eng::Json val = nullptr);
    // A JSON number holding a single-precision result, written in the
    // shortest form that reads back as the same float (0.1f is "0.1").
    static eng::Json FloatNumber(float value);

    // ---- the save file and the block cipher
    // The persistent data folder joined with "kk.aka".
    static std::string GetPlayerDataPath();
    // Encrypts str and writes it as the save file; false (and a warning)
    // when it could not be written.
    static bool StoreJsonStr(const std::string& str);
    // The stored-values object of the save file; a new empty object when
    // there is none. A file that is there but cannot be read, deciphered or
    // parsed, or whose root is not an object, is kept as "kk.aka.bad".
    static eng::Json ReadJson();
    // Replaces the file with data: written to a temporary file beside it,
    // flushed to disk and renamed over it, so the file is never left half
    // written. False when it failed (the old file then stays as it was).
    static bool WriteFile(const std::string& filePath, std::string_view data);
    // The whole file; none when it does not exist or cannot be read.
    static std::optional<std::string> ReadFile(const std::string& filePath);
    // The encrypted block of plainText: text, zero fill, fill count, under
    // AES-256-CBC with strKey (32 bytes) and _key1; none for a bad key.
    static std::optional<std::string> AESEncrypt(std::string_view plainText, std::string_view strKey);
    // The text of an encrypted block; none when the input is empty, not a
    // whole number of blocks, does not decipher, or its fill count is wrong.
    static std::optional<std::string> AESDecrypt(const std::string& cipherText, const std::string& strKey);
    // The same two with an explicit initialisation vector (16 bytes).
    static std::optional<std::string> AESEncrypt(std::string_view plainText, std::string_view strKey,
                                                 std::string_view iv);
    static std::optional<std::string> AESDecrypt(std::string_view cipherText, std::string_view strKey,
                                                 std::string_view iv);
    // The key text of the save file and the ".aka" files: the build setting
    // VANDREL_AES_KEY_TEXT, which SmallManager::sStrKey holds as well.
    static const std::string& KeyText();

    // ---- lookups
    // The first element of jsonArray whose "ID" is the text id; a number
    // "ID" never matches. None when nothing matches or it is no array.
    static eng::Json GetDataByID(const eng::Json& jsonArray, const std::string& id);
    // The first element whose "ID" is the number id.
    static eng::Json GetConfigDataFromID(int id, const eng::Json& config);

    // ---- parsing
    static eng::Vector3 GetVecFromStr(std::string_view str);
    static eng::Vector2 GetVec2FromStr(std::string_view str);
    // ";"-separated vectors, each taken as the ground-plane point (x, z).
    static std::vector<eng::Vector2> GetVecListFromStr(std::string_view str);
    // ";"-separated pairs "a,b" as (a, b).
    static std::vector<eng::Vector2> StrToArray(std::string_view str);
    // ";"-separated pairs "a,b" as (b, a).
    static std::vector<eng::Vector2> StrToArrayOpposite(std::string_view str);
    static int GetInt(std::string_view str);

    // ---- grids of points
    static std::vector<eng::Vector2> FlipArray(const std::vector<eng::Vector2>& vecArray);
    static std::vector<eng::Vector2> RotateArray(const std::vector<eng::Vector2>& vecArray);

    // ---- text building
    static std::string GetFileName(std::string_view fullpath);
    // Empties the shared builder and appends the text of each value.
    static std::string StringBuilder(const eng::ParamArray& args);
    // The text StringBuilder appends for one value ("" for none).
    static std::string TextOf(const std::any& value);
    static std::string GetStrFromListVec(const std::vector<eng::Vector2>& vecList);
    static std::string GetStringForListString(const std::vector<std::string>& list, std::string_view fuhao = " ");
    static std::string GetStringForIntZu(const std::vector<std::vector<int>>& zu);

    // ---- numbers
    static float Lerp(float a, float b, float per);
    static eng::Vector3 LerpPos(eng::Vector3 a, eng::Vector3 b, float per);
    static float Clamp01(float value);
    static bool IsLessThan(eng::Vector2 pos1, eng::Vector2 pos2, float lenth);
    // An integer in [min, max); seed 0 means the timer clock's whole seconds x 10.
    static int RandomMeth(int min, int max, int seed = 0);
    static int RandomNumBoth(int Min, int Max);
    static int ServerRandomMeth(int min, int max);
    static eng::Json SetValue(const eng::Json& values, const eng::Json& defaultValue);

    // ---- nodes
    static eng::Node* FindFreeItem(eng::Node* node, bool sameName = false);
    static eng::Node* CreateItem(eng::Node* node, bool sameName = false);
    static void HideItem(eng::Node* node);
    static void HideNode(std::string_view str, eng::Node* node);
    static void HideChildrenButOne(eng::Node* parent, std::string_view name);
    // Hands the children of node, or the nodes of the list, back to the pool.
    static void HideItemByPool(eng::Node* node);
    static void ThrowIntoPool(const std::vector<eng::Node*>& list);
    static eng::Component* GetOrAddComponent(eng::Node* node, std::string_view scriptName, Entity* entity = nullptr);

    // ---- pointer and camera
    // The pointer's world position at the screen depth of item.
    static eng::Vector3 GetMouseWorldPos(eng::Node* item);
    static eng::Vector3 GetMouseWorldPos(eng::Vector3 pos);
    static eng::Vector3 GetMouseWorldPos(float z);
    // (pointer x, pointer y, screenPos.z) from screen into world space.
    static eng::Vector3 MouseToWorld(eng::Vector3 screenPos);
    static eng::Vector3 GetScreenPos(eng::Vector3 worldPos);

    // ---- device
    // One short vibration unless the player switched vibration off.
    static void Vibration();
    static bool IsAndroid();
    // On a mobile platform only: appends the message to "/error.txt" in the
    // persistent data folder.
    static void WriteAndroidLog(std::string_view message);
};
