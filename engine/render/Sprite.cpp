/*
 * Wraps textures as sprites and hands out the built-in ones from a cache shared by the whole
 * process. Builtin paints a sprite on first request and then returns the same object to every
 * caller, so a change to it is seen by all.
 */
#include "engine/render/Sprite.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/ProceduralSprites.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const std::string& name) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // The size is read before the texture pointer is moved away on the next line.
    sprite->size = Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    sprite->texture = std::move(texture);
    sprite->name = name;
    return sprite;
}

bool Sprite::IsBuiltinName(const std::string& name) {
    int count = 0;
    const char* const* names = ProceduralSprites::Names(count);
    for (int i = 0; i < count; ++i) {
        if (name == names[i]) return true;
    }
    return false;
}

std::shared_ptr<Sprite> Sprite::Builtin(const std::string& name) {
    // Painted once per process: the images never change, and painting costs a few milliseconds.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    // Held while painting too, so two threads asking for the same sprite do not both paint it.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    ProceduralSprites::Image image = ProceduralSprites::Paint(name);
    if (!image.texture) {
        Log::Error("Sprite::Builtin: unknown sprite \"" + name + "\"");
        // Failures are not cached, so each request for an unknown name logs again.
        return nullptr;
    }
    auto sprite = Create(image.texture, name);
    sprite->border = image.border;
    cache[name] = sprite;
    return sprite;
}

}  // namespace engine
