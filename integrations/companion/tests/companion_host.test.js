// The module as Companion runs it, against the real Tickora: started as a module process, initialised with
// a connection's settings, it reports its status and definitions, keeps the variables and the keys'
// feedbacks with the timer, and runs pressed keys. TICKORA_COMPANION_PACKAGE=<folder> runs the package that
// companion-module-build made (its pkg/ folder) instead of the sources.
import assert from 'node:assert/strict'
import path from 'node:path'
import { after, before, test } from 'node:test'
import { fileURLToPath } from 'node:url'
import { FakeCompanion } from './support/companion_host.js'
import { Tickora } from './support/tickora.js'

const MODULE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..')
const PACKAGE = process.env.TICKORA_COMPANION_PACKAGE
const ENTRY = PACKAGE ? path.resolve(PACKAGE, 'main.js') : path.join(MODULE, 'src/main.js')
const MANIFEST = PACKAGE
	? path.resolve(PACKAGE, 'companion/manifest.json')
	: path.join(MODULE, 'companion/manifest.json')

const feedback = (id, feedbackId, options = {}) => ({
	id,
	controlId: `bank:${id}`,
	feedbackId,
	options,
	isInverted: false,
	upgradeIndex: null,
	disabled: false,
})
const press = (actionId, options = {}) => ({
	action: { id: 'press', controlId: 'bank:1', actionId, options, upgradeIndex: null, disabled: false },
	surfaceId: undefined,
})
const hasValue = (id, value) => (m) => m.newValues.some((v) => v.id === id && v.value === value)
const feedbackIs = (id, value) => (m) => m.values.some((v) => v.id === id && v.value === value)

const tickora = new Tickora()
let host
before(async () => {
	await tickora.start()
	host = new FakeCompanion(ENTRY, MANIFEST, { 'internal:time_hms': '12:34:56' })
	await host.waitFor('register')
})
after(async () => {
	host?.kill()
	await tickora.dispose()
})

test('initialised with a connection: definitions, status, variables and feedbacks follow the timer; keys run', async () => {
	const definitions = Promise.all(
		['setActionDefinitions', 'setFeedbackDefinitions', 'setVariableDefinitions', 'setPresetDefinitions'].map((n) =>
			host.waitFor(n),
		),
	)
	const ok = host.waitFor('set-status', (m) => m.status === 'ok')
	const stopped = host.waitFor('setVariableValues', hasValue('state', 'stopped'))
	await host.call('init', {
		label: 'tickora',
		isFirstInit: false,
		config: { host: '127.0.0.1', port: tickora.port },
		secrets: { token: tickora.token },
		lastUpgradeIndex: -1,
		feedbacks: {},
		actions: {},
	})
	// The keys placed on buttons, as Companion hands them over after init.
	await host.call('updateFeedbacks', {
		feedbacks: {
			over: feedback('over', 'overtime'),
			run: feedback('run', 'running'),
			alarm: feedback('alarm', 'alarm', { alarm: 1 }),
		},
	})
	const [actions, feedbacks, variables, presets] = await definitions
	assert.ok(actions.actions.some((a) => a.id === 'countdown_to'))
	assert.deepEqual(feedbacks.feedbacks.map((f) => f.id).sort(), [
		'alarm',
		'blackout',
		'final_seconds',
		'muted',
		'overtime',
		'paused',
		'running',
	])
	assert.ok(variables.variables.some((v) => v.id === 'remaining'))
	assert.equal(presets.presets.length, 15)
	assert.equal(presets.presets.find((p) => p.id === 'time').style.text, '$(tickora:time)')
	await ok
	await stopped
	// The settings page: the token in Companion's secret store, the certificate only with HTTPS on.
	const { fields } = await host.call('getConfigFields', {})
	assert.equal(fields.find((f) => f.id === 'token').type, 'secret-text')
	assert.ok(fields.find((f) => f.id === 'certificate').isVisibleFn)

	// The start key: running, then alarm 1, then the time key's overtime feedback, all without another press.
	const running = host.waitFor('updateFeedbackValues', feedbackIs('run', true))
	const alarm = host.waitFor('updateFeedbackValues', feedbackIs('alarm', true))
	const overtime = host.waitFor('updateFeedbackValues', feedbackIs('over', true), 15000)
	await host.call('executeAction', press('start'))
	await running
	await alarm
	await overtime
	await host.waitFor('setVariableValues', hasValue('phase', '7'))

	// A text with a Companion variable in it reaches Tickora with the variable's value (the press is answered
	// once Tickora has answered the module).
	await host.call('executeAction', press('message', { text: 'break until $(internal:time_hms)' }))
	const state = await (await fetch(`http://127.0.0.1:${tickora.port}/api/state`)).json()
	assert.equal(state.marquee, 'break until 12:34:56')

	// A key Tickora refuses leaves a line in Companion's log and the connection as it was.
	const refusal = host.waitFor('log-message', (m) => m.level === 'warn' && m.message.startsWith('stage:'))
	await host.call('executeAction', press('stage', { mode: 'next', stage: 1 }))
	assert.match((await refusal).message, /^stage: Tickora did not do it \(409 .+\)$/)
})

test('Tickora closed: the status and the keys say so; new settings: presets renamed, a bad address refused', async () => {
	const lost = host.waitFor('set-status', (m) => m.status === 'connection_failure')
	const offline = host.waitFor('setVariableValues', hasValue('time', '--:--'))
	const notRunning = host.waitFor('updateFeedbackValues', feedbackIs('run', false))
	await tickora.stop()
	await lost
	await offline
	await notRunning

	// New settings under a new label: the presets name the new label; an address that is none is a
	// configuration error.
	const bad = host.waitFor('set-status', (m) => m.status === 'bad_config')
	const renamed = host.waitFor('setPresetDefinitions', (m) => m.presets.some((p) => p.style.text === '$(deck:time)'))
	await host.call('updateConfigAndLabel', {
		label: 'deck',
		config: { host: 'not an address', port: 8421 },
		secrets: {},
	})
	await bad
	await renamed
})
