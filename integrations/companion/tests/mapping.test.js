// The plain mappings: the connection's settings, action -> request, state -> variables and feedbacks, and
// the preset page against the actions and feedbacks it names.
import assert from 'node:assert/strict'
import { test } from 'node:test'
import { ACTIONS, actionRequest } from '../src/actions.js'
import { readConfig } from '../src/config.js'
import { FEEDBACKS, feedbackDefinitions } from '../src/feedbacks.js'
import { COLUMNS, pageKeys, presetDefinitions } from '../src/presets.js'
import { STATE_TESTS, stateTest, VARIABLE_DEFINITIONS, variableValues } from '../src/state.js'

test('every action maps to the path and body of the API', () => {
	const cases = [
		['start', {}, { path: 'start' }],
		['pause', {}, { path: 'pause' }],
		['stop', {}, { path: 'stop' }],
		['reset', {}, { path: 'reset' }],
		['mute', {}, { path: 'mute' }],
		['announce', {}, { path: 'announce' }],
		['stage', { mode: 'number', stage: 9 }, { path: 'stage/9' }],
		['stage', { mode: 'next' }, { path: 'stage/4' }, { stage: 3 }],
		['stage', { mode: 'previous' }, { path: 'stage/2' }, { stage: 3 }],
		['adjust', { seconds: -600 }, { path: 'adjust', body: { seconds: -600 } }],
		['message', { text: ' hello ' }, { path: 'message', body: { text: 'hello' } }],
		['marquee', { direction: 'next' }, { path: 'marquee/next' }],
		['marquee', { direction: 'previous' }, { path: 'marquee/previous' }],
		['countdown_to', { time: '9:05' }, { path: 'countdown-to', body: { at: '09:05:00' } }],
		['countdown_to', { time: '23:59:59' }, { path: 'countdown-to', body: { at: '23:59:59' } }],
		['flash', {}, { path: 'flash' }],
		['blackout', { mode: 'on' }, { path: 'blackout', body: { on: true } }],
		['blackout', { mode: 'off' }, { path: 'blackout', body: { on: false } }],
		['blackout', { mode: 'toggle' }, { path: 'blackout', body: { on: true } }, { blackout: false }],
		['blackout', { mode: 'toggle' }, { path: 'blackout', body: { on: false } }, { blackout: true }],
	]
	for (const [id, options, expected, state = null] of cases)
		assert.deepEqual(actionRequest(id, options, state), expected, id)

	const refused = [
		['stage', { mode: 'number', stage: 10 }],
		['stage', { mode: 'next' }, { stage: 9 }],
		['stage', { mode: 'next' }],
		['adjust', { seconds: 0 }],
		['adjust', { seconds: 1.5 }],
		['adjust', { seconds: 6 * 3600 + 1 }],
		['countdown_to', { time: '12:60' }],
		['countdown_to', { time: 'noon' }],
		['nothing', {}],
	]
	for (const [id, options, state = null] of refused)
		assert.ok(actionRequest(id, options, state).error, `${id} ${JSON.stringify(options)}`)
})

test('the connection settings: an address as people paste it, a port, the secret token, HTTPS', () => {
	const pem = '-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----'
	const cases = [
		[
			{ host: ' 192.168.1.10 ', port: 8421 },
			{ token: ' t0k ' },
			{ host: '192.168.1.10', port: 8421, token: 't0k', tls: false, ca: '' },
		],
		[
			{ host: 'http://timer.local:9000/', port: 8421 },
			{},
			{ host: 'timer.local', port: 9000, token: '', tls: false, ca: '' },
		],
		[{ host: '[::1]', port: 8421 }, undefined, { host: '::1', port: 8421, token: '', tls: false, ca: '' }],
		[
			{ host: 'https://[::1]:8500', certificate: pem },
			{ token: 'x' },
			{ host: '::1', port: 8500, token: 'x', tls: true, ca: pem },
		],
		[{ host: 'timer.local', tls: true }, {}, { host: 'timer.local', port: 8421, token: '', tls: true, ca: '' }],
		// A certificate left behind with HTTPS off is not used.
		[
			{ host: 'timer.local', tls: false, certificate: pem },
			{},
			{ host: 'timer.local', port: 8421, token: '', tls: false, ca: '' },
		],
	]
	for (const [config, secrets, expected] of cases)
		assert.deepEqual(readConfig(config, secrets), expected, JSON.stringify(config))
	for (const config of [
		{ host: '' },
		{ host: 'a b' },
		{ host: 'x/y' },
		{ host: 'localhost', port: 0 },
		{ host: 'localhost', port: 70000 },
		{ host: 'localhost', tls: true, certificate: 'not a pem' },
	])
		assert.ok(readConfig(config).error, JSON.stringify(config))
})

test('without a state every variable is blank, the time shows --:--, and no feedback is on', () => {
	const values = variableValues(null)
	assert.deepEqual(Object.keys(values).sort(), VARIABLE_DEFINITIONS.map((v) => v.variableId).sort())
	assert.equal(values.time, '--:--')
	for (const [id, v] of Object.entries(values)) if (id !== 'time') assert.equal(v, '', id)
	for (const id of Object.keys(STATE_TESTS)) assert.equal(stateTest(id, null, { alarm: 0 }), false, id)
	const callbacks = feedbackDefinitions(() => null)
	for (const f of FEEDBACKS) assert.equal(callbacks[f.id].callback({ options: { alarm: 0 } }), false, f.id)
})

test('the clock mode and a state that carries an offset', () => {
	const clock = {
		time: '10 15',
		timeText: '10:15',
		remaining: null,
		phase: '0',
		state: 'running',
		stage: 1,
		offsetSeconds: -30,
		blackout: true,
	}
	const values = variableValues(clock)
	assert.equal(values.time, '10:15')
	assert.equal(values.remaining, '')
	assert.equal(values.offset, '-30')
	assert.equal(stateTest('blackout', clock), true)
	assert.equal(stateTest('blackout', { ...clock, blackout: undefined }), false)
})

test('the 15-key page: every key names an action and feedbacks that exist, with options they accept', () => {
	const keys = pageKeys((name) => `$(tickora:${name})`)
	assert.equal(keys.length, 3 * COLUMNS)
	const presets = presetDefinitions('tickora')
	assert.deepEqual(
		Object.keys(presets),
		keys.map((k) => k.id),
	)
	const actionIds = new Set(ACTIONS.map((a) => a.id))
	const feedbackIds = new Set(FEEDBACKS.map((f) => f.id))
	const variableIds = new Set(VARIABLE_DEFINITIONS.map((v) => v.variableId))
	const running = { state: 'running', stage: 2, blackout: false }
	for (const [id, p] of Object.entries(presets)) {
		for (const a of p.steps[0].down) {
			assert.ok(actionIds.has(a.actionId), `${id}: ${a.actionId}`)
			assert.equal(
				actionRequest(a.actionId, a.options, running).error,
				undefined,
				`${id}: ${JSON.stringify(a.options)}`,
			)
		}
		for (const f of p.feedbacks) {
			assert.ok(feedbackIds.has(f.feedbackId), `${id}: ${f.feedbackId}`)
			assert.ok(f.style && Object.keys(f.style).length, `${id}: ${f.feedbackId} has no style`)
		}
		for (const [, name] of p.style.text.matchAll(/\$\(tickora:([a-z_]+)\)/g))
			assert.ok(variableIds.has(name), `${id}: ${name}`)
	}
	const time = presets.time
	assert.equal(time.style.text, '$(tickora:time)')
	assert.ok(time.feedbacks.some((f) => f.feedbackId === 'overtime' && f.style.bgcolor === 0xcc0000))
})

test('the guide picture is drawn from the presets: the time key red in overtime, every variable filled in', async () => {
	const { SAMPLES, keyLook, renderSvg } = await import('../tools/render-presets.js')
	const time = presetDefinitions('tickora').time
	assert.equal(keyLook(time, SAMPLES[1].state).bgcolor, 0xcc0000)
	assert.notEqual(keyLook(time, SAMPLES[0].state).bgcolor, 0xcc0000)
	assert.deepEqual(keyLook(time, SAMPLES[1].state).lines, ['01:23'])
	const svg = renderSvg()
	assert.equal(svg.match(/<rect [^>]*rx="6"/g).length, 15 * SAMPLES.length)
	assert.ok(!svg.includes('$('))
})
