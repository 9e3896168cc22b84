-- The first module: the Lua host runs it once the SDKs have reported, after the macro file.
--
-- Before anything else it finishes an update that a kill interrupted while files were being moved
-- into place, so that no run ever plays a mix of two versions. This file needs no other module until
-- then: it may itself be the newer or the older copy of an interrupted install.
--
-- Then, when the macro file names update hosts (UPDATE_HOSTS, a text of https addresses separated by
-- commas or blanks), it brings the content up to date and restarts, or plays what is installed when
-- no host answers.

local kManifestFile = "617070636f6e666967.ab"  -- The hex name of "appconfig", and ".ab".
local kJournal = "install.list"                 -- Every file of a verified update, the version first.

local function Join(folder, name)
  if folder:sub(-1) == "/" then return folder .. name end
  return folder .. "/" .. name
end

local function ReadFile(path)
  local file = io.open(path, "rb")
  if not file then return nil end
  local text = file:read("*a")
  file:close()
  return text
end

-- Only names that a manifest may give: lowercase hex digits in pairs, then ".ab" or ".bytes". Nothing
-- else from outside is ever used as a path.
local function IsContentFileName(name)
  local hex = name:match("^(%x+)%.ab$") or name:match("^(%x+)%.bytes$")
  return hex ~= nil and hex == hex:lower() and #hex % 2 == 0
end

-- "1.0.7" gives "1.0" and 7; nothing for a version of another shape.
local function SplitVersion(version)
  local line, build = tostring(version):match("^(.+)%.(%d+)$")
  return line, tonumber(build)
end

-- Whether the start-up would keep content of this version, rather than wipe it as stale.
local function FitsApplication(version)
  local line, build = SplitVersion(version)
  local appLine, appBuild = SplitVersion(Engine.Application.version)
  return line ~= nil and appLine ~= nil and line == appLine and build >= appBuild
end

local folders = {
  update = AssetBundlePathDefine.deCompressPath,    -- Where installed downloads live.
  staging = AssetBundlePathDefine.downloadTmpPath,  -- Where downloads wait until all are verified.
  shipped = AssetBundlePathDefine.projectExportPath,
}

local install = {}

-- Moves every file of the journal from the staging folder into the update folder, the manifest last,
-- then restarts. A file that is no longer staged was moved by an earlier, interrupted run. True when
-- a restart is on its way.
function install.Complete()
  local journal = ReadFile(Join(folders.staging, kJournal))
  if not journal then return false end
  local version, names = nil, {}
  for line in journal:gmatch("[^\n]+") do
    if not version then
      version = line
    elseif IsContentFileName(line) then
      names[#names + 1] = line
    else
      version = nil
      break
    end
  end
  if not version or not FitsApplication(version) or names[#names] ~= kManifestFile then
    print("launcher: an unfinished update does not fit this application; it is dropped")
    os.remove(Join(folders.staging, kJournal))
    LuaHelper.CheckDirectory(folders.staging, true)
    return false
  end
  LuaHelper.CheckDirectory(folders.update, false)
  for _, name in ipairs(names) do
    local from = Join(folders.staging, name)
    if LuaHelper.FileExists(from) then
      local moved, failure = os.rename(from, Join(folders.update, name))
      if not moved then
        -- The journal stays, so that the next start tries again.
        print("launcher: cannot install " .. name .. ": " .. tostring(failure))
        return false
      end
    end
  end
  os.remove(Join(folders.staging, kJournal))
  LuaHelper.CheckDirectory(folders.staging, true)
  print("launcher: installed " .. version .. "; restarting")
  LuaHelper.ReStart()
  return true
end

-- Records the verified update, then installs it. `names` lists the staged files, the manifest last.
function install.Begin(version, names)
  local path = Join(folders.staging, kJournal)
  local file = assert(io.open(path .. ".part", "wb"))
  file:write(version, "\n", table.concat(names, "\n"), "\n")
  file:close()
  assert(os.rename(path .. ".part", path))
  return install.Complete()
end

-- An update brings scripts that will run, and a manifest's md5s only show that the files are the ones
-- that the server meant; so the server must prove who it is. Plain http is for this machine alone.
local function IsTrustedHost(host)
  if host:match("^https://[^/]") then return true end
  -- With user information ("http://127.0.0.1:80@elsewhere") the machine would be another one.
  if host:find("@", 1, true) then return false end
  local name = host:match("^http://([^/:]+)") or host:match("^http://(%[[^%]]+%])")
  return name == "127.0.0.1" or name == "localhost" or name == "[::1]"
end

local function UpdateHosts()
  local hosts, named = {}, 0
  for host in tostring(UPDATE_HOSTS or ""):gmatch("[^,%s]+") do
    named = named + 1
    if IsTrustedHost(host) then
      hosts[#hosts + 1] = host
    else
      print("launcher: the update host " .. host .. " is skipped: updates come over https only")
    end
  end
  return hosts, named
end

-- What the player sees once the content is settled.
local function Play(note)
  local config = AppConfig.instance
  local version = config and config.version or "unknown"
  local ok, channel = pcall(AppConfig.GetChannel)
  if not ok then channel = "unknown" end
  if note then print("launcher: " .. note) end
  print(string.format("launcher: %s %s on channel %s%s", GAME_NAME or "game", version, tostring(channel),
    RELEASE and "" or " (development)"))
  require("title").Show(version, note)
end

if install.Complete() then return end

local hosts, named = UpdateHosts()
if named == 0 then
  Play()
elseif #hosts == 0 then
  Play("No update host can be trusted. Playing the installed version.")
else
  require("updater").Run({
    hosts = hosts,
    folders = folders,
    manifestFile = kManifestFile,
    isContentFileName = IsContentFileName,
    fitsApplication = FitsApplication,
    install = install.Begin,
    done = Play,
  })
end
