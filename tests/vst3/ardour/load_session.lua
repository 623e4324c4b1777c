-- Run by ardour7-lua after make_session.lua: loads the saved session and
-- prints the Quellane processor's parameters as Ardour restored them.
ARDOUR.config():set_hide_dummy_backend(false)
AudioEngine:set_backend("None (Dummy)", "", "")
AudioEngine:start(false)
local s = load_session(os.getenv("SESSION_DIR"), "quellane")
assert(s, "the session does not load")
for r in s:get_routes():iter() do
    local proc = r:nth_plugin(0)
    if not proc:isnil() and proc:display_name() == "Quellane" then
        print(string.format("restored Soar %.6f Un/Wide %.6f", ARDOUR.LuaAPI.get_processor_param(proc, 0, true),
                            ARDOUR.LuaAPI.get_processor_param(proc, 1, true)))
    end
end
close_session()
